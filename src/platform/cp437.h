// Code page 437, the character set of the text screen, and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// The Unicode code point that code page 437 character `ch` shows as on screen. Codes 1 to 31
// are the screen glyphs (smileys, arrows, ...); 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t ch);

// Converts UTF-8 text to code page 437 bytes. ASCII passes through unchanged (control
// characters included, so a BEL or a line end keeps its meaning); other characters map to their
// code page 437 glyph, and characters the code page lacks become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// An ASCII stand-in for a code page 437 character, for terminals whose locale is not UTF-8:
// lines become - | +, blocks and shades #, arrows < > ^ v.
char Cp437ToAscii(std::uint8_t ch);

}  // namespace quill
