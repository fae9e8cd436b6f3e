// Turns screen images into the bytes that show them on a terminal. No I/O: the encoder remembers
// what it last sent and returns, for each new frame, only the changes, as plain ECMA-48 / xterm
// sequences (CUP to move, SGR for colours, ED to clear).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace quill {

enum class ColorMode {
  Ansi16,      // the standard 16-colour SGR codes
  TrueColor,   // the exact VGA palette through 24-bit SGR
  Monochrome,  // bold / reverse / blink, no colour
};

// True for the Linux console's terminal types ("linux", "linux-m", ...).
bool IsLinuxConsole(std::string_view term);

// The colour rendering for a terminal, from the environment variables TERM, COLORTERM and
// NO_COLOR (pass "" for a variable that is not set). NO_COLOR set to anything but "" gives
// monochrome, as does a TERM that names a monochrome terminal (ending in "-mono" or "-m");
// COLORTERM "truecolor" or "24bit" gives the VGA palette, except on the Linux console, whose
// 16 colours already are that palette; everything else gets the 16 standard colours.
ColorMode ColorModeFor(std::string_view term, std::string_view colorterm,
                       std::string_view no_color);

struct TerminalSize {
  int columns = 80;
  int rows = 24;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The smallest terminal that shows the screen: 80 x 24 (row 25 holds only the bottom edges of
// frames and shadows and is left out when the terminal has 24 rows).
constexpr int kMinimumColumns = 80;
constexpr int kMinimumRows = 24;

// Where the 80 x 25 screen stands on a terminal of a given size.
struct ScreenLayout {
  bool fits = true;       // false: the terminal is too small, only a notice is shown
  int last_row = 25;      // screen rows 1 to last_row are shown (24 on a 24-row terminal)
  int row_offset = 0;     // terminal row = screen row + row_offset
  int column_offset = 0;  // terminal column = screen column + column_offset
};
ScreenLayout LayoutFor(TerminalSize size);

// The one line shown while the terminal is too small; a shorter wording where the terminal is
// narrower than the full one (the encoder cuts what still does not fit).
std::string TooSmallNotice(TerminalSize size);

struct EncoderOptions {
  ColorMode color = ColorMode::Ansi16;
  bool utf8 = true;            // false: characters go out as their ASCII stand-ins
  bool linux_console = false;  // the Linux console: bright colours through bold, its own cursor
                               // shape sequences (it has no DECSCUSR)
};

class FrameEncoder {
 public:
  explicit FrameEncoder(EncoderOptions options = {});

  // The bytes that bring the terminal from what this encoder sent last to `image` with `cursor`
  // on a terminal of `size`. The first frame, a frame after invalidate() and a frame on a
  // terminal of another size repaint everything; later frames send only the cells that changed.
  // The cursor is always moved to the program's cursor position, also when it is hidden.
  std::string encode(const ScreenImage& image, const CursorState& cursor, TerminalSize size);

  // Forgets what the terminal shows (after a resize, or when the terminal was handed back from
  // a suspended state): the next frame repaints everything and sets colours and cursor anew.
  void invalidate();

  const EncoderOptions& options() const { return options_; }

 private:
  // How a cell's attribute is rendered: colour indexes (DOS 0-15; -1 = terminal default) and
  // the flags that are sent.
  struct Style {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Style&, const Style&) = default;
  };

  Style style_for(std::uint8_t attr) const;
  void append_sgr(std::string& out, const Style& style);
  void append_glyph(std::string& out, std::uint8_t ch) const;
  std::string encode_notice(TerminalSize size);
  void append_cursor(std::string& out, const CursorState& cursor, const ScreenLayout& layout);

  EncoderOptions options_;
  std::optional<ScreenImage> shown_;  // what the terminal shows, when known
  TerminalSize shown_size_;
  std::optional<Style> pen_;                  // the terminal's SGR state, when known
  std::optional<CursorShape> cursor_style_;   // the block / default shape last set, when known
  std::optional<bool> cursor_visible_;        // whether the terminal shows its cursor, when known
  std::optional<TerminalSize> notice_;        // the too-small notice is shown for this size
};

}  // namespace quill
