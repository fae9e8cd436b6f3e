#include "platform/frame_encoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace quill {
namespace {

// DOS colour n (0-7) -> ANSI colour number: the two orders differ in red/blue and
// brown(yellow)/cyan.
constexpr std::array<int, 8> kAnsiOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA text-mode palette, colours 0 to 15.
struct Rgb {
  int r, g, b;
};
constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

void AppendCursorTo(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

std::string ColorCode(ColorMode mode, int color, bool background) {
  if (color < 0) {
    return background ? "49" : "39";
  }
  if (mode == ColorMode::TrueColor) {
    const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(color)];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ';' +
           std::to_string(rgb.g) + ';' + std::to_string(rgb.b);
  }
  const int ansi = kAnsiOfDos[static_cast<std::size_t>(color & 7)];
  const int base = color < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  return std::to_string(base + ansi);
}

}  // namespace

bool IsLinuxConsole(std::string_view term) {
  return term == "linux" || term.starts_with("linux-");
}

ColorMode ColorModeFor(std::string_view term, std::string_view colorterm,
                       std::string_view no_color) {
  if (!no_color.empty() || term.ends_with("-mono") || term.ends_with("-m")) {
    return ColorMode::Monochrome;
  }
  if (!IsLinuxConsole(term) && (colorterm == "truecolor" || colorterm == "24bit")) {
    return ColorMode::TrueColor;
  }
  return ColorMode::Ansi16;
}

ScreenLayout LayoutFor(TerminalSize size) {
  ScreenLayout layout;
  layout.fits = size.columns >= kMinimumColumns && size.rows >= kMinimumRows;
  if (!layout.fits) {
    return layout;
  }
  layout.last_row = size.rows >= kScreenRows ? kScreenRows : kScreenRows - 1;
  layout.row_offset = size.rows >= kScreenRows ? (size.rows - kScreenRows) / 2 : 0;
  layout.column_offset = (size.columns - kScreenColumns) / 2;
  return layout;
}

std::string TooSmallNotice(TerminalSize size) {
  const std::string needed = std::to_string(kMinimumColumns) + " x " + std::to_string(kMinimumRows);
  const std::string present =
      "(this one is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ")";
  std::string text = "QUILL needs a terminal of at least " + needed + " " + present;
  if (static_cast<int>(text.size()) > size.columns) {
    text = "QUILL needs " + needed + " " + present;  // the short form for a narrow terminal
  }
  return text;
}

FrameEncoder::FrameEncoder(EncoderOptions options) : options_(options) {}

void FrameEncoder::invalidate() {
  shown_.reset();
  pen_.reset();
  cursor_style_.reset();
  cursor_visible_.reset();
  notice_.reset();
}

FrameEncoder::Style FrameEncoder::style_for(std::uint8_t attr) const {
  Style style;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  style.blink = (attr & 0x80) != 0;
  switch (options_.color) {
    case ColorMode::Monochrome:
      // Light text is bold, text on any background colour is reversed.
      style.bold = fg >= 8;
      style.reverse = bg != 0;
      break;
    case ColorMode::Ansi16:
      style.fg = fg;
      style.bg = bg;
      if (options_.linux_console && fg >= 8) {
        style.fg = fg - 8;
        style.bold = true;  // the Linux console shows bold as the bright colour
      }
      break;
    case ColorMode::TrueColor:
      style.fg = fg;
      style.bg = bg;
      break;
  }
  return style;
}

// Sends only the parts of the style that differ from the terminal's current one; from an
// unknown state it starts with a reset.
void FrameEncoder::append_sgr(std::string& out, const Style& style) {
  if (pen_ == style) {
    return;
  }
  std::string parts;
  auto add = [&parts](std::string_view part) {
    if (!parts.empty()) {
      parts += ';';
    }
    parts += part;
  };
  Style base;
  if (pen_) {
    base = *pen_;
  } else {
    add("0");
  }
  if (base.bold != style.bold) {
    add(style.bold ? "1" : "22");
  }
  if (base.reverse != style.reverse) {
    add(style.reverse ? "7" : "27");
  }
  if (base.blink != style.blink) {
    add(style.blink ? "5" : "25");
  }
  if (base.fg != style.fg) {
    add(ColorCode(options_.color, style.fg, false));
  }
  if (base.bg != style.bg) {
    add(ColorCode(options_.color, style.bg, true));
  }
  out += "\x1b[";
  out += parts;
  out += 'm';
  pen_ = style;
}

void FrameEncoder::append_glyph(std::string& out, std::uint8_t ch) const {
  if (options_.utf8) {
    AppendUtf8(out, Cp437ToUnicode(ch));
  } else {
    out.push_back(Cp437ToAscii(ch));
  }
}

std::string FrameEncoder::encode(const ScreenImage& image, const CursorState& cursor,
                                 TerminalSize size) {
  const ScreenLayout layout = LayoutFor(size);
  if (!layout.fits) {
    return encode_notice(size);
  }
  notice_.reset();
  const bool full = !shown_ || shown_size_ != size;

  std::string body;
  if (full) {
    body += kResetAndClear;
    pen_ = Style{};
  }
  // The terminal position just right of the last cell written; 0 when not known (at the start,
  // and after the last column, where terminals differ in where they leave the cursor).
  int at_row = 0;
  int at_column = 0;
  std::string gap;
  std::string move;
  for (int row = 1; row <= layout.last_row; ++row) {
    const int terminal_row = row + layout.row_offset;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const int index = CellIndex(column, row);
      const Cell cell = image[static_cast<std::size_t>(index)];
      if (!full && (*shown_)[static_cast<std::size_t>(index)] == cell) {
        continue;
      }
      const int terminal_column = column + layout.column_offset;
      const Style style = style_for(cell.attr);
      if (at_row != terminal_row || at_column != terminal_column) {
        move.clear();
        AppendCursorTo(move, terminal_row, terminal_column);
        // A short run of unchanged cells in the current colours is cheaper to write again than
        // to jump over.
        gap.clear();
        bool rewrite = at_row == terminal_row && at_column != 0 && at_column < terminal_column;
        for (int c = at_column; rewrite && c < terminal_column; ++c) {
          const Cell skipped =
              image[static_cast<std::size_t>(CellIndex(c - layout.column_offset, row))];
          append_glyph(gap, skipped.ch);
          rewrite = pen_ && style_for(skipped.attr) == *pen_ && gap.size() < move.size();
        }
        body += rewrite ? gap : move;
      }
      append_sgr(body, style);
      append_glyph(body, cell.ch);
      at_row = terminal_row;
      at_column = terminal_column < size.columns ? terminal_column + 1 : 0;
    }
  }
  shown_ = image;
  shown_size_ = size;

  std::string out;
  if (!body.empty() && cursor_visible_ != false) {
    // Hidden while the cells are written, so that it does not jump across the screen.
    out += kHideCursor;
    cursor_visible_ = false;
  }
  out += body;
  append_cursor(out, cursor, layout);
  return out;
}

void FrameEncoder::append_cursor(std::string& out, const CursorState& cursor,
                                 const ScreenLayout& layout) {
  const int row = std::clamp(cursor.row, 1, layout.last_row) + layout.row_offset;
  const int column = std::clamp(cursor.column, 1, kScreenColumns) + layout.column_offset;
  AppendCursorTo(out, row, column);
  if (cursor.shape == CursorShape::Hidden) {
    if (cursor_visible_ != false) {
      out += kHideCursor;
      cursor_visible_ = false;
    }
    return;
  }
  if (cursor_style_ != cursor.shape) {
    const bool block = cursor.shape == CursorShape::Block;
    if (options_.linux_console) {
      out += block ? "\x1b[?6c" : "\x1b[?0c";
    } else {
      out += block ? "\x1b[2 q" : "\x1b[0 q";
    }
    cursor_style_ = cursor.shape;
  }
  if (cursor_visible_ != true) {
    out += kShowCursor;
    cursor_visible_ = true;
  }
}

std::string FrameEncoder::encode_notice(TerminalSize size) {
  shown_.reset();  // the program's screen is no longer on the terminal
  if (notice_ == size) {
    return {};
  }
  notice_ = size;
  std::string out(kResetAndClear);
  pen_ = Style{};
  std::string text = TooSmallNotice(size);
  const int width = std::max(size.columns, 1);
  if (static_cast<int>(text.size()) > width) {
    text.resize(static_cast<std::size_t>(width));
  }
  const int row = std::max((size.rows + 1) / 2, 1);
  const int column = (width - static_cast<int>(text.size())) / 2 + 1;
  AppendCursorTo(out, row, column);
  out += text;
  if (cursor_visible_ != false) {
    out += kHideCursor;
    cursor_visible_ = false;
  }
  return out;
}

}  // namespace quill
