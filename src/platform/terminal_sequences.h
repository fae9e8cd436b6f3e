// The pieces a frame is made of: how a DOS attribute is rendered in each colour mode, the
// shortest SGR from one rendition to another, the shortest cursor move between two places, and
// the bytes of a glyph. Pure functions, shared by the frame encoder and the frame benchmark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"

namespace quill {

enum class ColorMode {
  Ansi16,      // the standard 16-colour SGR codes
  TrueColor,   // the exact VGA palette through 24-bit SGR
  Monochrome,  // bold / reverse / blink, no colour
};

// How a cell is rendered: colour indexes (DOS 0-15; -1 = the terminal's default) and the SGR
// flags that are sent.
struct Rendition {
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool underline = false;
  bool plain() const { return !bold && !reverse && !blink && !underline; }
  friend bool operator==(const Rendition&, const Rendition&) = default;
};

// The rendition of a cell from its DOS attribute (background * 16 + foreground, + 128 blink).
// In monochrome the program's colour scheme keeps its parts apart:
//   background black, red, magenta, brown (the screen, the calculator windows): plain;
//   background blue, green, cyan (fields, help and category windows): reverse;
//   background light grey (the highlight bar): reverse and bold;
//   the field being edited (which no attribute tells apart): reverse and underline, not bold
//   (RenditionForEditedField);
//   a bright foreground (headings, frames, key names, results) is bold, except dark grey,
//   the colour of shadows, which stays plain; blink stays blink. A blank shows no glyph, so in
//   monochrome it is never bold (and blanks in the plain colours can be erased).
// `linux_console`: bright foregrounds go out as bold plus the base colour, as the Linux
// console shows bold.
Rendition RenditionFor(Cell cell, ColorMode mode, bool linux_console);

// The rendition of a cell of the field being edited: in monochrome reverse and underline, so
// that it stands apart from the other fields (reverse), the labels and frames (plain or bold)
// and the menu highlight (reverse and bold); in colour its own colours, as RenditionFor.
Rendition RenditionForEditedField(Cell cell, ColorMode mode, bool linux_console);

// The shortest SGR sequence that turns the terminal's rendition `from` (nullopt: not known)
// into `to`: only the parts that differ, or a reset and the parts that `to` sets, whichever is
// shorter. Empty when nothing changes.
std::string SgrChange(const std::optional<Rendition>& from, const Rendition& to, ColorMode mode);

// A terminal position, both from 1. A column of 0 stands for "not known": after a character is
// written in a terminal's last column, terminals differ in where they leave the cursor.
struct TerminalPosition {
  int row = 0;
  int column = 0;
  friend bool operator==(const TerminalPosition&, const TerminalPosition&) = default;
};

// The shortest of CUP, CHA, CUF, CUB and CR / LF that moves the cursor from `from` (row 0: not
// known) to `to`; empty when it is already there. Line feeds are only used downwards (they
// never reach past `to`, so they never scroll), and a horizontal move always comes first, so
// that an unknown column after the last one is fixed before anything moves relative to it.
// AppendCursorMove appends it to `out`, CursorMoveLength is its length.
std::string CursorMove(TerminalPosition from, TerminalPosition to);
void AppendCursorMove(std::string& out, TerminalPosition from, TerminalPosition to);
std::size_t CursorMoveLength(TerminalPosition from, TerminalPosition to);

// The bytes that show code page 437 character `ch`: UTF-8, or its ASCII stand-in.
void AppendGlyph(std::string& out, std::uint8_t ch, bool utf8);

// Erase sequences: ECH for `count` cells from the cursor, EL to the end of the line.
std::string EraseCharacters(int count);
constexpr const char* kEraseToLineEnd = "\x1b[K";

}  // namespace quill
