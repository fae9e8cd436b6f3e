// The text-screen toolkit: an emulated DOS text console. All drawing goes into the screen image;
// the image reaches the console only when the program is about to wait for a key or a delay.
//
// Writing is relative to the active text region (the whole screen, or a popup's interior): a
// character written past the region's right edge wraps to column 1 of the next row, output
// that passes its bottom row scrolls the region up one row, CR and LF move the cursor, BEL
// sounds the bell and moves nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace quill {

// A saved copy of the whole screen; empty when nothing is saved.
using SavedScreen = std::unique_ptr<ScreenImage>;

// A window's interior, in absolute screen coordinates.
struct WindowRect {
  int x1, y1, x2, y2;
};

// Everything a popup window is opened with. The frame (or, for style 0, a blank border) lies
// one cell outside the interior; the shadow falls two columns right of it and one row below.
struct WindowSpec {
  WindowRect rect{};
  int foreground = 7;  // the frame and its title
  int background = 0;
  int style = 2;  // 0: no frame, 1: single line, 2: double line, 3: solid block
  bool shadow = false;
  std::string_view title = {};
};

class Screen {
 public:
  explicit Screen(Console& console);

  Console& console() { return console_; }
  const ScreenImage& image() const { return image_; }
  ScreenImage& image() { return image_; }

  // Colours: foreground 0-15 (+128 blink), background 0-7.
  void SetColors(int foreground, int background);
  void SetHighlight(int background);
  void TextColor(int foreground);
  void TextBackground(int background);
  std::uint8_t Attribute() const { return attr_; }

  // Cursor shape.
  void HideCursor() { shape_ = CursorShape::Hidden; }
  void ShowBlockCursor() { shape_ = CursorShape::Block; }
  void RestoreCursorShape() { shape_ = CursorShape::Default; }
  CursorShape cursor_shape() const { return shape_; }
  // The field being edited, `width` cells from (column, row) of the active region, until
  // ClearEditedField: shown apart from the other fields where colours cannot do it.
  void SetEditedField(int column, int row, int width);
  void ClearEditedField() { field_ = {}; }

  // Positioning and writing, relative to the active region.
  void GotoXY(int column, int row);
  int WhereX() const { return cursor_column_ - left_ + 1; }
  int WhereY() const { return cursor_row_ - top_ + 1; }
  // Writes UTF-8 text, converted to code page 437.
  void Write(std::string_view utf8);
  void WriteLn(std::string_view utf8 = {});
  // Writes code page 437 bytes as they are.
  void WriteCp437(std::string_view bytes);
  void WriteAt(int column, int row, std::string_view utf8);
  // Writes what of `utf8` fits up to the region's right edge; never wraps or scrolls. The
  // cursor ends after the text, or on the last column when the text was cut.
  void WriteClipped(std::string_view utf8);
  // Blanks the cursor's row from the cursor to the region's right edge in the current colours;
  // the cursor stays.
  void ClearToEndOfLine();
  void ClrScr();
  void Bell();

  // The active text region, in absolute coordinates.
  void Window(int x1, int y1, int x2, int y2);
  void FullScreenWindow() { Window(1, 1, kScreenColumns, kScreenRows); }

  void DrawBox(int x1, int y1, int x2, int y2);
  void SaveScreen(SavedScreen& save);
  void RestoreScreen(SavedScreen& save);
  // Saves the screen into `save`, draws the window and makes its interior the active region.
  void OpenWindow(const WindowSpec& window, SavedScreen& save);
  // Puts back the screen saved when the window opened; the whole screen is active again.
  void CloseWindow(SavedScreen& save);

  // Keyboard and time. Each of these shows the image first.
  Key GetKey();
  bool KeyPressed();
  void Delay(int milliseconds);
  void Present();

  // Reading the image back, in absolute coordinates.
  Cell CellAt(int column, int row) const { return image_[CellIndex(column, row)]; }

 private:
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void ScrollUp();
  void DrawFrame(const WindowSpec& window);
  void DrawBlankBorder(const WindowSpec& window);

  Console& console_;
  ScreenImage image_{};
  std::uint8_t attr_ = 7;
  CursorShape shape_ = CursorShape::Default;
  EditSpan field_;
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  int cursor_column_ = 1, cursor_row_ = 1;  // absolute
};

}  // namespace quill
