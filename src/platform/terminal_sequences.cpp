/*
 * Builds the byte strings that change a terminal's colours, move its cursor and show a glyph.
 * Colour changes are built in up to two forms as text and compared by size, while cursor moves are
 * compared by computed length and only the winner is written. Each length function therefore has
 * to match its append partner byte for byte. RelativeIsShorter makes the choice for both
 * CursorMoveLength and AppendCursorMove, which keeps the two in agreement. Nothing is remembered
 * between calls: the caller passes in the current rendition and position.
 */
#include "platform/terminal_sequences.h"

#include <array>
#include <charconv>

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

// These are DOS colour numbers, compared with the background bits of an attribute before any
// mapping to ANSI order.
constexpr int kBlue = 1, kGreen = 2, kCyan = 3, kLightGrey = 7, kDarkGrey = 8;

// A negative colour selects the terminal's default. In the 16-colour form, DOS 12 as foreground
// has low bits 4, which map to ANSI 1, and its bright base is 90, giving "91"; DOS 1 as background
// gives 40 + 4 = "44".
std::string ColorCode(ColorMode mode, int color, bool background) {
  if (color < 0) {
    return background ? "49" : "39";
  }
  if (mode == ColorMode::TrueColor) {
    // The colour indexes the palette unchecked, so it must be at most 15.
    const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(color)];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ';' +
           std::to_string(rgb.g) + ';' + std::to_string(rgb.b);
  }
  const int ansi = kAnsiOfDos[static_cast<std::size_t>(color & 7)];
  const int base = color < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  return std::to_string(base + ansi);
}

// The SGR parameters that turn `from` into `to`, joined by ';'.
std::string SgrParameters(const Rendition& from, const Rendition& to, ColorMode mode) {
  std::string parts;
  auto add = [&parts](std::string_view part) {
    if (!parts.empty()) {
      parts += ';';
    }
    parts += part;
  };
  if (from.bold != to.bold) {
    add(to.bold ? "1" : "22");
  }
  if (from.reverse != to.reverse) {
    add(to.reverse ? "7" : "27");
  }
  if (from.blink != to.blink) {
    add(to.blink ? "5" : "25");
  }
  if (from.underline != to.underline) {
    add(to.underline ? "4" : "24");
  }
  if (from.fg != to.fg) {
    add(ColorCode(mode, to.fg, false));
  }
  if (from.bg != to.bg) {
    add(ColorCode(mode, to.bg, true));
  }
  return parts;
}

// Exact for 0 to 999, the range in which the computed lengths match the bytes written.
std::size_t Digits(int number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }

void AppendNumber(std::string& out, int number) {
  // Twelve bytes hold any 32-bit int with its sign, so the conversion cannot run out of room; no
  // terminator is needed because the range is appended by its end pointer.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// CSI with one number (left out when it is 1, the default) and a final byte.
std::size_t CsiLength(int number) { return 3 + (number != 1 ? Digits(number) : 0); }
void AppendCsi(std::string& out, int number, char final_byte) {
  out += "\x1b[";
  if (number != 1) {
    AppendNumber(out, number);
  }
  out += final_byte;
}

// A column of 1 is dropped with its semicolon, but a row of 1 only when the column is 1 too. So
// (1,1) is ESC[H with 3 bytes, (5,1) is ESC[5H with 4, and (1,5) is ESC[1;5H with 6.
std::size_t CupLength(TerminalPosition to) {
  return 3 + (to.row != 1 || to.column != 1 ? Digits(to.row) : 0) +
         (to.column != 1 ? 1 + Digits(to.column) : 0);
}
void AppendCup(std::string& out, TerminalPosition to) {
  out += "\x1b[";
  if (to.row != 1 || to.column != 1) {
    AppendNumber(out, to.row);
  }
  if (to.column != 1) {
    out += ';';
    AppendNumber(out, to.column);
  }
  out += 'H';
}

// The shortest move along the row to column `to` from column `from` (0: not known).
struct HorizontalMove {
  enum Kind { None, LineStart, Absolute, Forward, Back } kind = None;
  std::size_t length = 0;
};
HorizontalMove ShortestHorizontalMove(int from, int to) {
  if (from == to) {
    return {};
  }
  if (to == 1) {
    return {HorizontalMove::LineStart, 1};
  }
  // The absolute move needs no known start, so it is the fallback when `from` is 0. From 10 to 12
  // it takes 5 bytes (ESC[12G) against 4 for ESC[2C, so the relative move wins; on a tie the
  // absolute one stays.
  HorizontalMove best{HorizontalMove::Absolute, CsiLength(to)};
  if (from > 0) {
    const HorizontalMove relative =
        to > from ? HorizontalMove{HorizontalMove::Forward, CsiLength(to - from)}
                  : HorizontalMove{HorizontalMove::Back, CsiLength(from - to)};
    if (relative.length < best.length) {
      best = relative;
    }
  }
  return best;
}

void AppendHorizontalMove(std::string& out, HorizontalMove move, int from, int to) {
  switch (move.kind) {
    case HorizontalMove::None:
      break;
    case HorizontalMove::LineStart:
      out += '\r';
      break;
    case HorizontalMove::Absolute:
      AppendCsi(out, to, 'G');
      break;
    case HorizontalMove::Forward:
      AppendCsi(out, to - from, 'C');
      break;
    case HorizontalMove::Back:
      AppendCsi(out, from - to, 'D');
      break;
  }
}

// Whether the relative move (horizontal, then line feeds) is shorter than CUP.
bool RelativeIsShorter(TerminalPosition from, TerminalPosition to, HorizontalMove& horizontal) {
  // Line feeds cannot go up, nor be counted from an unknown row; `horizontal` is left untouched
  // here, so callers use it only after a true result.
  if (from.row <= 0 || to.row < from.row) {
    return false;
  }
  horizontal = ShortestHorizontalMove(from.column, to.column);
  // Each line feed costs one byte. From (3,10) to (4,1), CR and LF make 2 bytes against 4 for
  // ESC[4H; a tie goes to CUP.
  return horizontal.length + static_cast<std::size_t>(to.row - from.row) < CupLength(to);
}

}  // namespace

Rendition RenditionFor(Cell cell, ColorMode mode, bool linux_console) {
  Rendition r;
  // The low four bits are the foreground, the next three the background and the top bit blink:
  // 0x1F is colour 15 on colour 1, not blinking.
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  r.blink = (cell.attr & 0x80) != 0;
  switch (mode) {
    case ColorMode::Monochrome:
      // `fg` and `bg` keep their default of -1 in this mode, so no colour code is ever sent for
      // it.
      r.reverse = bg == kBlue || bg == kGreen || bg == kCyan || bg == kLightGrey;
      r.bold = cell.ch != ' ' && (fg > kDarkGrey || bg == kLightGrey);
      break;
    case ColorMode::Ansi16:
      r.fg = static_cast<std::int8_t>(fg);
      r.bg = static_cast<std::int8_t>(bg);
      // Colour 14 becomes 6 plus bold, sent as "1;33" from a default rendition.
      if (linux_console && fg >= 8) {
        r.fg = static_cast<std::int8_t>(fg - 8);
        r.bold = true;  // the Linux console shows bold as the bright colour
      }
      break;
    case ColorMode::TrueColor:
      r.fg = static_cast<std::int8_t>(fg);
      r.bg = static_cast<std::int8_t>(bg);
      break;
  }
  return r;
}

Rendition RenditionForEditedField(Cell cell, ColorMode mode, bool linux_console) {
  Rendition r = RenditionFor(cell, mode, linux_console);
  if (mode == ColorMode::Monochrome) {
    // Set for blanks as well, so the empty part of the field shows too; blink is kept from the
    // attribute.
    r.reverse = true;
    r.underline = true;
    r.bold = false;
  }
  return r;
}

std::string SgrChange(const std::optional<Rendition>& from, const Rendition& to, ColorMode mode) {
  // An unknown `from` never compares equal, so a sequence is always sent for it, even when `to` is
  // the default.
  if (from == to) {
    return {};
  }
  // Only a change that turns something off (a flag, a colour back to the default) can be
  // shorter as a reset.
  const bool turns_off = !from || (from->bold && !to.bold) || (from->reverse && !to.reverse) ||
                         (from->blink && !to.blink) || (from->underline && !to.underline) ||
                         (from->fg >= 0 && to.fg < 0) || (from->bg >= 0 && to.bg < 0);
  std::string parameters;
  if (from) {
    parameters = SgrParameters(*from, to, mode);
  }
  if (turns_off) {
    // After a reset the terminal is at the default rendition, so only what `to` sets must follow.
    // Going from bold, reverse and underline to plain costs "22;27;24" against "0"; dropping bold
    // but keeping colour 4 in 16-colour mode costs "22" against "0;31", so the difference is kept.
    std::string reset = SgrParameters(Rendition{}, to, mode);
    reset = reset.empty() ? "0" : "0;" + reset;
    if (!from || reset.size() < parameters.size()) {
      parameters = std::move(reset);
    }
  }
  // The parameters cannot be empty here: either something differs or the reset was used. That
  // matters because ESC[m with none is itself a reset.
  return "\x1b[" + parameters + 'm';
}

std::size_t CursorMoveLength(TerminalPosition from, TerminalPosition to) {
  if (from == to) {
    return 0;
  }
  HorizontalMove horizontal;
  if (RelativeIsShorter(from, to, horizontal)) {
    return horizontal.length + static_cast<std::size_t>(to.row - from.row);
  }
  return CupLength(to);
}

void AppendCursorMove(std::string& out, TerminalPosition from, TerminalPosition to) {
  if (from == to) {
    return;
  }
  HorizontalMove horizontal;
  if (RelativeIsShorter(from, to, horizontal)) {
    AppendHorizontalMove(out, horizontal, from.column, to.column);
    // Relies on a line feed keeping the column, since the horizontal move has already been made.
    out.append(static_cast<std::size_t>(to.row - from.row), '\n');
  } else {
    AppendCup(out, to);
  }
}

std::string CursorMove(TerminalPosition from, TerminalPosition to) {
  std::string out;
  AppendCursorMove(out, from, to);
  return out;
}

void AppendGlyph(std::string& out, std::uint8_t ch, bool utf8) {
  if (utf8) {
    AppendUtf8(out, Cp437ToUnicode(ch));
  } else {
    // Adds a single byte, whereas the UTF-8 form may add several for the one cell.
    out.push_back(Cp437ToAscii(ch));
  }
}

// The cursor stays where it is. Pass at least 1: a count of 1 is sent as ESC[X, but 0 would go out
// as a written parameter.
std::string EraseCharacters(int count) {
  std::string out;
  AppendCsi(out, count, 'X');
  return out;
}

}  // namespace quill
