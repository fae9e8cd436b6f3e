/*
 * Cuts the configuration text into tokens and turns a token into a 16-bit whole number or a
 * double. The ConfigLexer constructor cleans the text once into owned_; NextToken, RestOfLine and
 * EndLine then share one position that only moves forward, counting a line at each LF passed.
 * Tokens and returned lines are views into owned_, so they must not outlive the lexer. ParseWhole
 * and ParseReal hold no state, accept a token only if all of it is a number, and report a bad one
 * in their result.
 */
#include "shell/config_lexer.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace quill {

namespace {

// DOS text files may end with Ctrl-Z; nothing after it belongs to the file.
constexpr char kDosEndOfFile = '\x1A';
// Editors that save UTF-8 may put a byte-order mark first; it is no part of the numbers.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of decimal digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  return at > start;
}

// The decimal exponent of the number's first significant digit, roughly: enough to tell a
// value too large for a double from one too small (which counts as 0). Saturates far out.
long MagnitudeOf(std::string_view mantissa, long exponent) {
  long position = -1;  // of the first nonzero digit, counted from the decimal point
  long integerDigits = 0;
  bool inFraction = false;
  long fractionIndex = 0;
  for (const char c : mantissa) {
    if (c == '.') {
      inFraction = true;
      continue;
    }
    if (!IsDigit(c)) {
      continue;
    }
    if (inFraction) {
      ++fractionIndex;
    } else {
      ++integerDigits;
    }
    if (c != '0' && position == -1) {
      position = inFraction ? -fractionIndex : integerDigits;
    }
  }
  if (position == -1) {
    return std::numeric_limits<long>::min();  // zero
  }
  // Integer digits can be counted only once the loop is done: 123E400 gives 3 - 1 + 400 = 402,
  // while 0.002E-400 gives -3 - 400 = -403. ParseReal looks only at the sign.
  const long firstDigit = position > 0 ? integerDigits - position : position;
  return firstDigit + exponent;
}

}  // namespace

std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is dropped and its LF copied on the next round, so "a\r\nb\rc"
    // becomes "a\nb\nc".
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      out += '\n';  // a line that ends in CR alone
    }
  }
  return out;
}

ConfigLexer::ConfigLexer(std::string_view text) {
  // Without a mark, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find(kDosEndOfFile));
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  owned_ = WithLineFeeds(text);
  text_ = owned_;
}

std::optional<Token> ConfigLexer::NextToken() {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    if (text_[pos_] == '\n') {
      ++line_;
    }
    ++pos_;
  }
  if (pos_ >= text_.size()) {
    return std::nullopt;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_])) {
    ++pos_;
  }
  // The separator after the token is not consumed, so line_ is still the token's own line and
  // EndLine can find that line's end.
  return Token{text_.substr(start, pos_ - start), line_};
}

std::string_view ConfigLexer::RestOfLine() {
  // A last line without LF gives npos, the largest size, so min picks the text's end. Blanks at
  // the current position are kept.
  const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
  const std::string_view line = text_.substr(pos_, end - pos_);
  EndLine();
  return line;
}

void ConfigLexer::EndLine() {
  // Called at the very start of a line, this drops that whole line.
  while (pos_ < text_.size()) {
    if (text_[pos_++] == '\n') {
      ++line_;
      return;
    }
  }
}

std::optional<std::uint16_t> ParseWhole(std::string_view token) {
  std::uint32_t value = 0;
  if (!token.empty() && token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) {
      return std::nullopt;
    }
    for (const char c : token) {
      const int digit = HexDigit(c);
      if (digit < 0) {
        return std::nullopt;
      }
      // Masking at each digit keeps the low 16 bits: $12345 ends as 0x2345.
      value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
  }
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) {
    return std::nullopt;
  }
  for (const char c : token) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    // The masked value is at most 65535, so times ten plus a digit fits 32 bits; 70000 ends as
    // 4464.
    value = (value * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFFu;
  }
  if (negative) {
    // Two's complement: -1 becomes 65535, and the mask brings -0 back to 0.
    value = (0x10000u - value) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(value);
}

// The form is checked by hand first because from_chars also accepts "inf", "nan", ".5" and "5.",
// which are malformed here.
RealParse ParseReal(std::string_view token) {
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    ++at;
  }
  const std::size_t mantissaStart = at;
  if (!SkipDigits(token, at)) {
    return {};
  }
  if (at < token.size() && token[at] == '.') {
    ++at;
    if (!SkipDigits(token, at)) {
      return {};
    }
  }
  const std::size_t mantissaEnd = at;
  long exponent = 0;
  if (at < token.size() && (token[at] == 'E' || token[at] == 'e')) {
    ++at;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      negative = token[at] == '-';
      ++at;
    }
    const std::size_t digitsStart = at;
    if (!SkipDigits(token, at)) {
      return {};
    }
    // Stops adding digits once the exponent reaches a million, so it stays below ten million and
    // cannot overflow a long.
    for (std::size_t i = digitsStart; i < at && exponent < 1'000'000; ++i) {
      exponent = exponent * 10 + (token[i] - '0');
    }
    exponent = negative ? -exponent : exponent;
  }
  if (at != token.size()) {
    return {};
  }
  // from_chars takes no leading '+'.
  const std::size_t from = token.front() == '+' ? 1 : 0;
  double value = 0;
  const auto [end, ec] = std::from_chars(token.data() + from, token.data() + token.size(), value,
                                         std::chars_format::general);
  // from_chars reports this for both too large and too small values and leaves `value` unchanged,
  // so the magnitude decides: 400 for 1E400, -400 for 1E-400.
  if (ec == std::errc::result_out_of_range) {
    const long magnitude =
        MagnitudeOf(token.substr(mantissaStart, mantissaEnd - mantissaStart), exponent);
    if (magnitude >= 0) {
      return {RealStatus::kTooLarge, 0};
    }
    return {RealStatus::kOk, token.front() == '-' ? -0.0 : 0.0};
  }
  if (ec != std::errc{} || end != token.data() + token.size()) {
    return {};
  }
  return {RealStatus::kOk, value};
}

}  // namespace quill
