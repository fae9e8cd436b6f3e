#include "platform/frame_encoder.h"

#include <algorithm>

namespace quill {
namespace {

constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

// A frame longer than this may reach the terminal in more than one read, so the cursor is
// hidden while it is drawn (otherwise it could be seen jumping across the screen).
constexpr std::size_t kHideCursorAbove = 1024;

}  // namespace

bool IsLinuxConsole(std::string_view term) { return term == "linux" || term.starts_with("linux-"); }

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

bool BackgroundColorEraseFor(std::string_view term) { return !term.starts_with("screen"); }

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
  // The longest form that fits: a narrower terminal loses whole words, never a digit of a size.
  const std::string forms[] = {"QUILL needs a terminal of at least " + needed + " " + present,
                               "QUILL needs " + needed + " " + present, "QUILL needs " + needed,
                               needed};
  for (const std::string& text : forms) {
    if (static_cast<int>(text.size()) <= size.columns) {
      return text;
    }
  }
  return needed;  // cut to the width by the caller
}

FrameEncoder::FrameEncoder(EncoderOptions options) : options_(options) {
  for (int attr = 0; attr < 256; ++attr) {
    const auto a = static_cast<std::uint8_t>(attr);
    glyph_renditions_[a] = RenditionFor(Cell{'x', a}, options.color, options.linux_console);
    blank_renditions_[a] = RenditionFor(Cell{' ', a}, options.color, options.linux_console);
  }
}

FrameEncoder::ShownCell FrameEncoder::wanted(const Frame& frame, int column, int row) const {
  const Cell cell = frame.image[static_cast<std::size_t>(CellIndex(column, row))];
  if (frame.field.contains(column, row)) {
    return {cell.ch, RenditionForEditedField(cell, options_.color, options_.linux_console)};
  }
  return {cell.ch, (cell.ch == ' ' ? blank_renditions_ : glyph_renditions_)[cell.attr]};
}

void FrameEncoder::invalidate() {
  shown_.reset();
  sent_.reset();
  pen_.reset();
  at_ = {};
  cursor_style_.reset();
  cursor_visible_.reset();
  notice_.reset();
}

// Blanks that an erase leaves exactly as they should be: terminals erase in the current colours
// but without bold, reverse or blink (the Linux console keeps blink), and a terminal without
// background-colour erase only in its default colours.
bool FrameEncoder::erasable(const Rendition& rendition) const {
  return rendition.plain() && (options_.background_color_erase || rendition == Rendition{});
}

std::string FrameEncoder::encode(const ScreenImage& image, const CursorState& cursor,
                                 TerminalSize size) {
  const ScreenLayout layout = LayoutFor(size);
  if (!layout.fits) {
    return encode_notice(size);
  }
  notice_.reset();
  std::string body;
  body.reserve(4096);  // a full repaint, mostly, without growing
  const Frame frame{image, layout, size, body, cursor.field};
  if (cursor.field != sent_field_) {
    sent_.reset();  // the same cells may now want another rendition
  }
  if (!shown_ || shown_size_ != size) {
    clear_screen(frame);
  }
  for (int row = 1; row <= layout.last_row; ++row) {
    encode_row(frame, row);
  }
  shown_size_ = size;
  sent_ = image;
  sent_field_ = cursor.field;

  if (body.size() > kHideCursorAbove && cursor_visible_ != false) {
    body.insert(0, kHideCursor);
    cursor_visible_ = false;
  }
  append_cursor(body, cursor, layout);
  return body;
}

// Clears the terminal. Where the screen covers the whole terminal, it is cleared in the
// rendition most of the screen's blanks have, so that those need not be sent at all; otherwise
// in the terminal's default colours, which the surround keeps.
void FrameEncoder::clear_screen(const Frame& frame) {
  Rendition blank;
  const bool whole_terminal =
      frame.size.columns == kScreenColumns && frame.size.rows == frame.layout.last_row;
  if (whole_terminal && options_.background_color_erase) {
    std::array<int, 17 * 17> counts{};  // by foreground and background, -1 to 15 each
    int most = 0;
    for (int i = 0; i < frame.layout.last_row * kScreenColumns; ++i) {
      const ShownCell cell = wanted(frame, i % kScreenColumns + 1, i / kScreenColumns + 1);
      if (cell.ch == ' ' && erasable(cell.rendition)) {
        const int count = ++counts[static_cast<std::size_t>((cell.rendition.fg + 1) * 17 +
                                                            cell.rendition.bg + 1)];
        if (count > most) {
          most = count;
          blank = cell.rendition;
        }
      }
    }
  }
  set_pen(frame.out, blank);
  frame.out += kClearScreen;
  at_ = {};  // a terminal that was resized may have moved its cursor anywhere
  sent_.reset();
  ShownImage shown;
  shown.fill(ShownCell{' ', blank});
  shown_ = shown;
}

void FrameEncoder::encode_row(const Frame& frame, int row) {
  // A cell as it was in the last frame is on the terminal already.
  const auto first = static_cast<std::ptrdiff_t>(CellIndex(1, row));
  if (sent_ && std::equal(frame.image.begin() + first, frame.image.begin() + first + kScreenColumns,
                          sent_->begin() + first)) {
    return;
  }
  auto unchanged = [&](int column) {
    const auto index = static_cast<std::size_t>(CellIndex(column, row));
    return (sent_ && frame.image[index] == (*sent_)[index]) ||
           shown(column, row) == wanted(frame, column, row);
  };
  int column = 1;
  while (column <= kScreenColumns) {
    if (unchanged(column)) {
      ++column;
      continue;
    }
    const int after = write_blanks(frame, row, column);
    if (after > column) {
      column = after;
      continue;
    }
    write_cell(frame, row, column);
    ++column;
  }
}

int FrameEncoder::write_blanks(const Frame& frame, int row, int column) {
  const ShownCell want = wanted(frame, column, row);
  if (want.ch != ' ' || !erasable(want.rendition)) {
    return column;
  }
  // The stretch of this blank from `column`, and the last cell in it that must change.
  int end = column;
  int last_changed = column;
  while (end < kScreenColumns && wanted(frame, end + 1, row) == want) {
    ++end;
    if (shown(end, row) != want) {
      last_changed = end;
    }
  }
  const int offset = frame.layout.column_offset;
  const int terminal_row = row + frame.layout.row_offset;
  const bool to_line_end = end == kScreenColumns && offset + kScreenColumns == frame.size.columns;
  const int count = last_changed - column + 1;
  const std::string erase = to_line_end ? std::string(kEraseToLineEnd) : EraseCharacters(count);
  // No erase is shorter than three blanks.
  if (count <= 3 || !erasing_pays(frame, row, column, last_changed, erase.size())) {
    for (int c = column; c <= last_changed; ++c) {
      write_cell(frame, row, c);
    }
    return last_changed + 1;
  }
  move_to(frame, {terminal_row, column + offset});
  set_pen(frame.out, want.rendition);
  frame.out += erase;
  const int erased_to = to_line_end ? kScreenColumns : last_changed;
  for (int c = column; c <= erased_to; ++c) {
    shown(c, row) = want;
  }
  return erased_to + 1;
}

// Whether erasing the blanks from `column` to `last_changed` with a sequence of `erase_length`
// bytes is shorter than writing them: writing leaves the cursor after them, erasing leaves it
// where it was, so the move to the next change of the row counts as well.
bool FrameEncoder::erasing_pays(const Frame& frame, int row, int column, int last_changed,
                                std::size_t erase_length) {
  std::size_t write_cost = static_cast<std::size_t>(last_changed - column + 1);
  std::size_t erase_cost = erase_length;
  int following = last_changed + 1;
  while (following <= kScreenColumns && shown(following, row) == wanted(frame, following, row)) {
    ++following;
  }
  if (following <= kScreenColumns) {
    const int offset = frame.layout.column_offset;
    const int terminal_row = row + frame.layout.row_offset;
    const TerminalPosition next_change{terminal_row, following + offset};
    const int after_blanks = last_changed + offset + 1;
    write_cost += CursorMoveLength(
        {terminal_row, after_blanks <= frame.size.columns ? after_blanks : 0}, next_change);
    erase_cost += CursorMoveLength({terminal_row, column + offset}, next_change);
  }
  return erase_cost < write_cost;
}

void FrameEncoder::write_cell(const Frame& frame, int row, int column) {
  const ShownCell want = wanted(frame, column, row);
  const int terminal_column = column + frame.layout.column_offset;
  move_to(frame, {row + frame.layout.row_offset, terminal_column});
  set_pen(frame.out, want.rendition);
  AppendGlyph(frame.out, want.ch, options_.utf8);
  shown(column, row) = want;
  at_.column = terminal_column < frame.size.columns ? terminal_column + 1 : 0;
}

// Moves the cursor to `target` the shortest way; a few unchanged cells in the current rendition
// just left of it can be cheaper to write again than to move over.
void FrameEncoder::move_to(const Frame& frame, TerminalPosition target) {
  if (at_ == target) {
    return;
  }
  const std::size_t move = CursorMoveLength(at_, target);
  std::string gap;
  bool rewrite = at_.row == target.row && at_.column > 0 && at_.column < target.column && pen_;
  for (int c = at_.column; rewrite && c < target.column; ++c) {
    const ShownCell& skipped =
        shown(c - frame.layout.column_offset, target.row - frame.layout.row_offset);
    AppendGlyph(gap, skipped.ch, options_.utf8);
    rewrite = skipped.rendition == *pen_ && gap.size() < move;
  }
  if (rewrite) {
    frame.out += gap;
  } else {
    AppendCursorMove(frame.out, at_, target);
  }
  at_ = target;
}

void FrameEncoder::set_pen(std::string& out, const Rendition& rendition) {
  if (pen_ == rendition) {
    return;
  }
  out += SgrChange(pen_, rendition, options_.color);
  pen_ = rendition;
}

void FrameEncoder::append_cursor(std::string& out, const CursorState& cursor,
                                 const ScreenLayout& layout) {
  const TerminalPosition target{std::clamp(cursor.row, 1, layout.last_row) + layout.row_offset,
                                std::clamp(cursor.column, 1, kScreenColumns) +
                                    layout.column_offset};
  AppendCursorMove(out, at_, target);
  at_ = target;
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
  sent_.reset();
  if (notice_ == size) {
    return {};
  }
  notice_ = size;
  std::string out;
  set_pen(out, Rendition{});
  out += kClearScreen;
  std::string text = TooSmallNotice(size);
  const int width = std::max(size.columns, 1);
  if (static_cast<int>(text.size()) > width) {
    text.resize(static_cast<std::size_t>(width));
  }
  const int row = std::max((size.rows + 1) / 2, 1);
  const int column = (width - static_cast<int>(text.size())) / 2 + 1;
  out += CursorMove({}, {row, column});
  out += text;
  at_ = {};  // after the text, or in the last column
  if (cursor_visible_ != false) {
    out += kHideCursor;
    cursor_visible_ = false;
  }
  return out;
}

}  // namespace quill
