/*
 * Draws text, boxes and popup windows into an in-memory grid of cells, which reaches the console
 * only through Present. Text arrives as UTF-8, is converted to code page 437 and passes byte by
 * byte through PutChar, which handles control codes, wrapping and scrolling; clipped writing,
 * clearing and shadows store cells directly. The region's edges and the cursor are held in
 * absolute coordinates counted from 1, while GotoXY takes positions relative to the region.
 * OpenWindow and CloseWindow are a pair around one SavedScreen, so whatever is drawn between them
 * disappears on closing.
 */
#include "screen/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace quill {

Screen::Screen(Console& console) : console_(console) {}

void Screen::SetColors(int foreground, int background) {
  TextColor(foreground);
  TextBackground(background);
}

// Black text (colour 0) on the given background; the old colours are not kept, so the caller sets
// them again afterwards.
void Screen::SetHighlight(int background) { SetColors(0, background); }

void Screen::TextColor(int foreground) {
  // The mask 0x70 keeps the background bits, so TextColor(14) turns 0x17 into 0x1E; a foreground
  // without the +128 also ends blinking.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (foreground & 0x8F));
}

void Screen::TextBackground(int background) {
  // Only three bits are taken, so that a background cannot spill into the blink bit: 9 acts as 1.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((background & 0x07) << 4));
}

void Screen::SetEditedField(int column, int row, int width) {
  // Held in absolute coordinates, so a later change of region does not move the field.
  field_ = {column + left_ - 1, row + top_ - 1, width};
}

void Screen::GotoXY(int column, int row) {
  const int x = left_ + column - 1;
  const int y = top_ + row - 1;
  if (column < 1 || row < 1 || x > right_ || y > bottom_) {
    return;  // a position outside the active region is ignored
  }
  cursor_column_ = x;
  cursor_row_ = y;
}

void Screen::Write(std::string_view utf8) { WriteCp437(Utf8ToCp437(utf8)); }

void Screen::WriteLn(std::string_view utf8) {
  Write(utf8);
  // Text that ends exactly at the right edge has already wrapped, so these two then skip a row.
  PutChar('\r');
  PutChar('\n');
}

void Screen::WriteCp437(std::string_view bytes) {
  for (char c : bytes) {
    PutChar(static_cast<std::uint8_t>(c));
  }
}

void Screen::WriteAt(int column, int row, std::string_view utf8) {
  GotoXY(column, row);
  Write(utf8);
}

void Screen::WriteClipped(std::string_view utf8) {
  int column = cursor_column_;
  for (const char c : Utf8ToCp437(utf8)) {
    if (column > right_) {
      break;
    }
    // Bypasses PutChar, so control codes become plain cells and the row cannot change.
    image_[CellIndex(column++, cursor_row_)] = Cell{static_cast<std::uint8_t>(c), attr_};
  }
  cursor_column_ = std::min(column, right_);
}

void Screen::ClearToEndOfLine() {
  for (int column = cursor_column_; column <= right_; ++column) {
    image_[CellIndex(column, cursor_row_)] = Cell{' ', attr_};
  }
}

void Screen::PutChar(std::uint8_t ch) {
  switch (ch) {
    case chr::Bell:
      Bell();
      return;
    case '\r':
      cursor_column_ = left_;
      return;
    case '\n':
      LineFeed();
      return;
    case chr::Backspace:
      if (cursor_column_ > left_) {
        --cursor_column_;
      }
      return;
    default:
      break;
  }
  image_[CellIndex(cursor_column_, cursor_row_)] = Cell{ch, attr_};
  // Wrapping does not wait for the next character: filling the region's bottom right cell scrolls
  // it at once.
  if (++cursor_column_ > right_) {
    cursor_column_ = left_;
    LineFeed();
  }
}

void Screen::LineFeed() {
  if (cursor_row_ < bottom_) {
    ++cursor_row_;
  } else {
    ScrollUp();
  }
}

void Screen::ScrollUp() {
  // Rows are copied from the top down so that each is read before it is overwritten.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      image_[CellIndex(column, row)] = image_[CellIndex(column, row + 1)];
    }
  }
  for (int column = left_; column <= right_; ++column) {
    image_[CellIndex(column, bottom_)] = Cell{' ', attr_};
  }
}

void Screen::ClrScr() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      image_[CellIndex(column, row)] = Cell{' ', attr_};
    }
  }
  cursor_column_ = left_;
  cursor_row_ = top_;
}

void Screen::Bell() { console_.bell(); }

void Screen::Window(int x1, int y1, int x2, int y2) {
  // The cursor never leaves the region, so a region on the screen keeps its cell indexes valid; a
  // bad rectangle is refused whole and the old region and cursor stay.
  if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) {
    return;
  }
  left_ = x1;
  top_ = y1;
  right_ = x2;
  bottom_ = y2;
  cursor_column_ = left_;
  cursor_row_ = top_;
}

void Screen::DrawBox(int x1, int y1, int x2, int y2) {
  std::string horizontal;
  for (int i = x1 + 1; i < x2; ++i) {
    horizontal += "─";
  }
  GotoXY(x1, y1);
  Write("┌" + horizontal + "┐");
  WriteLn();
  for (int row = y1 + 1; row < y2; ++row) {
    GotoXY(x1, row);
    // With x1 equal to x2 the count is -1, which would become a huge size if it were not held at
    // 0.
    Write("│" + std::string(std::max(0, x2 - x1 - 1), ' ') + "│");
    WriteLn();
  }
  GotoXY(x1, y2);
  Write("└" + horizontal + "┘");
}

// Copies the cells only, not the region, cursor or colours, and replaces whatever `save` held.
void Screen::SaveScreen(SavedScreen& save) { save = std::make_unique<ScreenImage>(image_); }

void Screen::RestoreScreen(SavedScreen& save) {
  if (save) {
    image_ = *save;
    save.reset();
  }
}

namespace {

// The frame's pieces, as UTF-8 text.
struct FrameChars {
  std::string_view top, bottom, side, top_left, top_right, bottom_left, bottom_right;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case 1:
      return {"─", "─", "│", "┌", "┐", "└", "┘"};
    case 3:
      return {"▀", "▄", "█", "█", "█", "█", "█"};
    default:
      return {"═", "═", "║", "╔", "╗", "╚", "╝"};
  }
}

std::string Repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += piece;
  }
  return text;
}

}  // namespace

void Screen::OpenWindow(const WindowSpec& window, SavedScreen& save) {
  SaveScreen(save);
  // The frame lies outside the interior and its coordinates are absolute, so the region must be
  // the whole screen while it is drawn.
  FullScreenWindow();
  if (window.style != 0) {
    DrawFrame(window);
  } else {
    DrawBlankBorder(window);
  }
  const WindowRect& r = window.rect;
  Window(r.x1, r.y1, r.x2, r.y2);
}

void Screen::DrawBlankBorder(const WindowSpec& window) {
  const WindowRect& r = window.rect;
  TextBackground(window.background);
  const std::string blanks(std::max(0, r.x2 - r.x1 + 2), ' ');
  for (int row = r.y1 - 1; row <= r.y2 + 1; ++row) {
    GotoXY(r.x1 - 1, row);
    Write(blanks);
    WriteLn();
  }
}

void Screen::DrawFrame(const WindowSpec& window) {
  const WindowRect& r = window.rect;
  const FrameChars f = FrameFor(window.style);
  const int inner = std::max(0, r.x2 - r.x1 + 1);
  // Counted after conversion, since one cell can take several UTF-8 bytes; the 2 is for the
  // bracket or bar on each side.
  const int title_length = static_cast<int>(Utf8ToCp437(window.title).size()) + 2;
  // A title that does not fit is left out, not cut: an interior from column 10 to 20 takes at most
  // 7 characters (10 > 9).
  const bool show_title = !window.title.empty() && r.x2 - r.x1 > title_length;
  std::string top(f.top_left);
  if (show_title) {
    if (window.style == 3) {
      top += std::string(f.top) + std::string(window.title) + std::string(f.top);
    } else {
      top += "[" + std::string(window.title) + "]";
    }
  }
  top += Repeated(f.top, std::max(0, inner - (show_title ? title_length : 0))) +
         std::string(f.top_right);
  const std::string side = std::string(f.side) + std::string(inner, ' ') + std::string(f.side);
  const std::string bottom =
      std::string(f.bottom_left) + Repeated(f.bottom, inner) + std::string(f.bottom_right);

  SetColors(window.foreground, window.background);
  GotoXY(r.x1 - 1, r.y1 - 1);
  Write(top);
  auto shade = [this](int column, int row) {
    // A window near the screen's edge may cast its shadow beyond it; those cells are skipped.
    if (column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows) {
      image_[CellIndex(column, row)].attr = 8;  // dark grey on black, character kept
    }
  };
  for (int row = r.y1; row <= r.y2 + 1; ++row) {
    GotoXY(r.x1 - 1, row);
    Write(row <= r.y2 ? side : bottom);
    if (window.shadow) {
      shade(r.x2 + 2, row);
      shade(r.x2 + 3, row);
    }
  }
  if (window.shadow) {
    for (int column = r.x1 + 1; column <= r.x2 + 3; ++column) {
      shade(column, r.y2 + 2);
    }
  }
  SetColors(window.foreground, window.background);
}

// The cursor ends at the top left of the screen and the colours stay as they are, so the caller
// sets both before writing on.
void Screen::CloseWindow(SavedScreen& save) {
  RestoreScreen(save);
  FullScreenWindow();
}

void Screen::Present() {
  console_.present(image_, CursorState{cursor_column_, cursor_row_, shape_, field_});
}

Key Screen::GetKey() {
  Present();
  return console_.read_key();
}

bool Screen::KeyPressed() {
  Present();
  return console_.key_waiting();
}

void Screen::Delay(int milliseconds) {
  Present();
  console_.delay(milliseconds);
}

}  // namespace quill
