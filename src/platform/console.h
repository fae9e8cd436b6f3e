// The machine underneath the program: one interface for showing the text screen and reading
// keys, with a real terminal implementation and a scripted one for tests.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// One text-screen cell: a code page 437 character and its attribute
// (background * 16 + foreground, + 128 for blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The whole 80 x 25 screen, row-major; cell (column c, row r), both from 1, is at
// index (r - 1) * 80 + (c - 1).
using ScreenImage = std::array<Cell, kScreenColumns * kScreenRows>;

inline int CellIndex(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

enum class CursorShape { Hidden, Block, Default };

// The field the user is editing (absolute column and row of its first cell, from 1, and its
// width; width 0 when no field is being edited). A terminal without colours shows it apart from
// the other fields, which share its attribute.
struct EditSpan {
  int column = 0;
  int row = 0;
  int width = 0;
  bool contains(int c, int r) const { return r == row && c >= column && c < column + width; }
  friend bool operator==(const EditSpan&, const EditSpan&) = default;
};

// Where the program's cursor stands (absolute screen column and row, from 1) and its shape.
struct CursorState {
  int column = 1;
  int row = 1;
  CursorShape shape = CursorShape::Default;
  EditSpan field{};
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

// A key as the keyboard delivers it: a plain character (Enter 13, Esc 27, ...) or, with
// `extended` set, the scan code of a function or cursor key (Up 72, F1 59, ...).
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the program knows.
namespace scan {
constexpr std::uint8_t ShiftTab = 15;
constexpr std::uint8_t AltH = 35;
constexpr std::uint8_t F1 = 59;
constexpr std::uint8_t F2 = 60;
constexpr std::uint8_t F3 = 61;
constexpr std::uint8_t F4 = 62;
constexpr std::uint8_t F5 = 63;
constexpr std::uint8_t F6 = 64;
constexpr std::uint8_t F7 = 65;
constexpr std::uint8_t F8 = 66;
constexpr std::uint8_t F9 = 67;
constexpr std::uint8_t F10 = 68;
constexpr std::uint8_t Home = 71;
constexpr std::uint8_t Up = 72;
constexpr std::uint8_t PgUp = 73;
constexpr std::uint8_t Left = 75;
constexpr std::uint8_t Right = 77;
constexpr std::uint8_t End = 79;
constexpr std::uint8_t Down = 80;
constexpr std::uint8_t PgDn = 81;
constexpr std::uint8_t Ins = 82;
constexpr std::uint8_t Del = 83;
constexpr std::uint8_t CtrlEnd = 117;
constexpr std::uint8_t F11 = 133;
constexpr std::uint8_t F12 = 134;

// Alt with a letter: the scan code of the letter's key on the PC keyboard (Alt-Q 16 ... Alt-P
// 25, Alt-A 30 ... Alt-L 38, Alt-Z 44 ... Alt-M 50), for either case of the letter; 0 for
// anything that is not a letter.
constexpr std::uint8_t AltLetter(char letter) {
  constexpr std::array<std::uint8_t, 26> kByLetter = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') {
    return kByLetter[static_cast<std::size_t>(letter - 'a')];
  }
  if (letter >= 'A' && letter <= 'Z') {
    return kByLetter[static_cast<std::size_t>(letter - 'A')];
  }
  return 0;
}

// True for the scan codes AltLetter gives.
constexpr bool IsAltLetter(std::uint8_t code) {
  return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50);
}
}  // namespace scan

// Plain key characters the program treats specially.
namespace chr {
constexpr std::uint8_t Bell = 7;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Esc = 27;
constexpr std::uint8_t CtrlBackspace = 127;
}  // namespace chr

struct Date {
  int year = 1992;
  int month = 3;
  int day = 5;
  int weekday = 4;  // 0 = Sunday
};

class Console {
 public:
  virtual ~Console() = default;
  // Show the image and the cursor. Called whenever the program is about to wait and at the end.
  virtual void present(const ScreenImage& image, const CursorState& cursor) = 0;
  // Blocks until a key is available.
  virtual Key read_key() = 0;
  virtual bool key_waiting() = 0;
  virtual void bell() = 0;
  virtual void delay(int milliseconds) = 0;
  virtual Date today() = 0;
  // Something else has written on the terminal (a printout to it): the next present paints the
  // whole screen, whatever was shown before.
  virtual void repaint_all() {}
};

}  // namespace quill
