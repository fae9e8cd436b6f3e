// Turns screen images into the bytes that show them on a terminal. No I/O: the encoder remembers
// what it last sent and returns, for each new frame, only the changes, as plain ECMA-48 / xterm
// sequences (CUP, CHA, CUF, CUB, CR and LF to move, SGR for colours, ED, EL and ECH to clear).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal_sequences.h"

namespace quill {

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
  bool background_color_erase = true;  // erasing fills cells in the current background colour
                                       // (false: in the terminal's default one, as GNU screen)
};

// Whether a terminal of type `term` erases in the current background colour: every terminal
// the console supports does, except GNU screen (and what runs under its terminal types).
bool BackgroundColorEraseFor(std::string_view term);

class FrameEncoder {
 public:
  explicit FrameEncoder(EncoderOptions options = {});

  // The bytes that bring the terminal from what this encoder sent last to `image` with `cursor`
  // on a terminal of `size`. The first frame, a frame after invalidate() and a frame on a
  // terminal of another size clear the screen and paint everything that is not blank; later
  // frames send only the cells whose glyph or rendition changed, with the shortest cursor moves,
  // and blanks erased (ECH, EL) where that is shorter than writing them. Nothing is sent for a
  // frame that changes nothing. The cursor is always moved to the program's cursor position,
  // also when it is hidden; its shape and visibility are sent only when they change.
  std::string encode(const ScreenImage& image, const CursorState& cursor, TerminalSize size);

  // Forgets what the terminal shows (after a resize, or when the terminal was handed back from
  // a suspended state): the next frame repaints everything and sets colours and cursor anew.
  void invalidate();

  const EncoderOptions& options() const { return options_; }

 private:
  // A cell as the terminal shows it.
  struct ShownCell {
    std::uint8_t ch = ' ';
    Rendition rendition;
    friend bool operator==(const ShownCell&, const ShownCell&) = default;
  };
  using ShownImage = std::array<ShownCell, kScreenColumns * kScreenRows>;
  // Where the encoder is within one frame.
  struct Frame {
    const ScreenImage& image;
    const ScreenLayout& layout;
    TerminalSize size;
    std::string& out;
    EditSpan field;
  };

  // The cell at (column, row) of the frame's image as the terminal should show it.
  ShownCell wanted(const Frame& frame, int column, int row) const;
  ShownCell& shown(int column, int row) {
    return (*shown_)[static_cast<std::size_t>(CellIndex(column, row))];
  }
  bool erasable(const Rendition& rendition) const;
  void clear_screen(const Frame& frame);
  void encode_row(const Frame& frame, int row);
  // Sends the blanks from `column` that must change, erased where that is shorter than writing
  // them; returns the column after them, or `column` when the cell there is no erasable blank.
  int write_blanks(const Frame& frame, int row, int column);
  bool erasing_pays(const Frame& frame, int row, int column, int last_changed,
                    std::size_t erase_length);
  void write_cell(const Frame& frame, int row, int column);
  void move_to(const Frame& frame, TerminalPosition target);
  void set_pen(std::string& out, const Rendition& rendition);
  std::string encode_notice(TerminalSize size);
  void append_cursor(std::string& out, const CursorState& cursor, const ScreenLayout& layout);

  EncoderOptions options_;
  std::array<Rendition, 256> glyph_renditions_;  // by attribute
  std::array<Rendition, 256> blank_renditions_;
  std::optional<ShownImage> shown_;  // what the terminal shows, when known
  std::optional<ScreenImage> sent_;  // the image that shown_ shows, to skip what is unchanged
  EditSpan sent_field_;              // the field being edited that shown_ shows
  TerminalSize shown_size_;
  std::optional<Rendition> pen_;             // the terminal's SGR state, when known
  TerminalPosition at_;                      // the terminal's cursor (row 0: not known)
  std::optional<CursorShape> cursor_style_;  // the block / default shape last set, when known
  std::optional<bool> cursor_visible_;       // whether the terminal shows its cursor, when known
  std::optional<TerminalSize> notice_;       // the too-small notice is shown for this size
};

}  // namespace quill
