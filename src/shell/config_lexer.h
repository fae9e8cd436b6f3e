// The lexer of the configuration file: its text cut into tokens (a number is the run of
// characters up to the next blank, tab or line end), and the numbers a token can be: whole
// numbers (decimal, or hexadecimal after '$', kept to their low 16 bits) and reals (decimal
// with an optional exponent, read without regard to the locale).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct Token {
  std::string_view text;
  int line = 0;  // from 1
};

// `text` with every line end (CR LF, LF, or CR alone) as one LF.
std::string WithLineFeeds(std::string_view text);

// Numbers are read one after another across line ends, which are CR LF, LF or CR alone. The text
// ends at a DOS end-of-file mark (Ctrl-Z); a UTF-8 byte-order mark at its start is skipped.
class ConfigLexer {
 public:
  explicit ConfigLexer(std::string_view text);
  ConfigLexer(const ConfigLexer&) = delete;  // tokens point into the text it holds
  ConfigLexer& operator=(const ConfigLexer&) = delete;

  // The next number's text; none at the end of the text.
  std::optional<Token> NextToken();
  // The rest of the current line, without its line end; the next token starts on the next line.
  std::string_view RestOfLine();
  // Skips what is left of the current line (the line that holds the last number read), so that
  // text after the numbers is a comment.
  void EndLine();

 private:
  std::string owned_;  // the text with LF line ends
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// A whole number: an optional sign and decimal digits, or '$' and hexadecimal digits. Only the
// low 16 bits count, so the value is kept modulo 2^16 digit by digit and never overflows.
std::optional<std::uint16_t> ParseWhole(std::string_view token);

enum class RealStatus { kOk, kMalformed, kTooLarge };

struct RealParse {
  RealStatus status = RealStatus::kMalformed;
  double value = 0;
};

// A real: an optional sign, digits, an optional point with digits, an optional exponent
// (E or e, an optional sign, digits). A value too small for a double reads as 0, one too large
// is kTooLarge.
RealParse ParseReal(std::string_view token);

}  // namespace quill
