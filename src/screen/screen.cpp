#include "screen/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace quill {

Screen::Screen(Console& console) : console_(console) {}

void Screen::SetColors(int foreground, int background) {
  TextColor(foreground);
  TextBackground(background);
}

void Screen::SetHighlight(int background) { SetColors(0, background); }

void Screen::TextColor(int foreground) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (foreground & 0x8F));
}

void Screen::TextBackground(int background) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((background & 0x07) << 4));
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
  const int inner = std::max(0, x2 - x1 - 1);
  const std::string horizontal(inner, static_cast<char>(196));
  GotoXY(x1, y1);
  WriteCp437(std::string(1, static_cast<char>(218)) + horizontal + static_cast<char>(191));
  WriteLn();
  for (int row = y1 + 1; row < y2; ++row) {
    GotoXY(x1, row);
    WriteCp437(std::string(1, static_cast<char>(179)) + std::string(inner, ' ') +
               static_cast<char>(179));
    WriteLn();
  }
  GotoXY(x1, y2);
  WriteCp437(std::string(1, static_cast<char>(192)) + horizontal + static_cast<char>(217));
}

void Screen::SaveScreen(SavedScreen& save) { save = std::make_unique<ScreenImage>(image_); }

void Screen::RestoreScreen(SavedScreen& save) {
  if (save) {
    image_ = *save;
    save.reset();
  }
}

namespace {

struct FrameChars {
  std::uint8_t top, bottom, side, top_left, top_right, bottom_left, bottom_right;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case 1: return {196, 196, 179, 218, 191, 192, 217};
    case 3: return {223, 220, 219, 219, 219, 219, 219};
    default: return {205, 205, 186, 201, 187, 200, 188};
  }
}

}  // namespace

void Screen::OpenWindow(int x1, int y1, int x2, int y2, int foreground, int background,
                        int style, bool shadow, std::string_view title, SavedScreen& save) {
  SaveScreen(save);
  FullScreenWindow();
  if (style != 0) {
    DrawFrame(x1, y1, x2, y2, foreground, background, style, shadow, title);
  } else {
    TextBackground(background);
    const std::string blanks(std::max(0, x2 - x1 + 2), ' ');
    for (int row = y1 - 1; row <= y2 + 1; ++row) {
      GotoXY(x1 - 1, row);
      Write(blanks);
      WriteLn();
    }
  }
  Window(x1, y1, x2, y2);
}

void Screen::DrawFrame(int x1, int y1, int x2, int y2, int foreground, int background, int style,
                       bool shadow, std::string_view title) {
  const FrameChars f = FrameFor(style);
  const std::string title_cp437 = Utf8ToCp437(title);
  int title_length = static_cast<int>(title_cp437.size()) + 2;
  const bool show_title = !title_cp437.empty() && x2 - x1 > title_length;
  if (!show_title) {
    title_length = 0;
  }
  std::string top(1, static_cast<char>(f.top_left));
  if (show_title) {
    if (style == 3) {
      top += static_cast<char>(f.top) + title_cp437 + static_cast<char>(f.top);
    } else {
      top += "[" + title_cp437 + "]";
    }
  }
  top += std::string(std::max(0, x2 - x1 - title_length + 1), static_cast<char>(f.top));
  top += static_cast<char>(f.top_right);
  const std::string side = std::string(1, static_cast<char>(f.side)) +
                           std::string(std::max(0, x2 - x1 + 1), ' ') +
                           static_cast<char>(f.side);
  const std::string bottom = std::string(1, static_cast<char>(f.bottom_left)) +
                             std::string(std::max(0, x2 - x1 + 1), static_cast<char>(f.bottom)) +
                             static_cast<char>(f.bottom_right);

  SetColors(foreground, background);
  GotoXY(x1 - 1, y1 - 1);
  WriteCp437(top);
  auto shade = [this](int column, int row) {
    if (column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows) {
      image_[CellIndex(column, row)].attr = 8;  // dark grey on black, character kept
    }
  };
  for (int row = y1; row <= y2 + 1; ++row) {
    GotoXY(x1 - 1, row);
    WriteCp437(row <= y2 ? side : bottom);
    if (shadow) {
      shade(x2 + 2, row);
      shade(x2 + 3, row);
    }
  }
  if (shadow) {
    for (int column = x1 + 1; column <= x2 + 3; ++column) {
      shade(column, y2 + 2);
    }
  }
  SetColors(foreground, background);
}

void Screen::CloseWindow(int, int, int, int, SavedScreen& save) {
  RestoreScreen(save);
  FullScreenWindow();
}

void Screen::Present() {
  console_.present(image_, CursorState{cursor_column_, cursor_row_, shape_});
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
