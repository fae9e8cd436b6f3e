// FormatMoney with any value (NaN, infinities, denormals, the largest doubles), any width and
// decimals of 8 bits and either dollar flag: the result is the plain fixed-point number, with
// separators before every third integer digit when they fit, and at most one "$" in a blank,
// right-aligned in the width; or, for a number that does not fit or is not finite, "#" across
// the width; never "nan" or "inf", never a digit cut. FormatZeroPadded keeps the last `width`
// digits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/format.h"

namespace {

void Require(bool condition, const char* what, const std::string& shown) {
  if (!condition) {
    std::fprintf(stderr, "format fuzz: %s: '%s'\n", what, shown.c_str());
    std::abort();
  }
}

void CheckMoney(double value, int width, int decimals, bool dollar) {
  const std::string money = quill::FormatMoney(value, width, decimals, dollar);
  const std::string plain = quill::FormatFixed(value, 0, decimals);
  if (money.find('#') != std::string::npos) {
    Require(money == quill::NoFit(width), "not a whole row of #", money);
    Require(plain == quill::NoFit(0) || static_cast<int>(plain.size()) > width,
            "# for a number that fits", money);
    return;
  }
  Require(money.find_first_not_of(" $,-.0123456789") == std::string::npos,
          "a character that is not part of a number", money);
  Require(width == 0 || static_cast<int>(money.size()) == width, "not its width", money);

  // Blanks, then at most one "$", then the number; the number without its separators is the
  // plain fixed-point form.
  const std::size_t start = money.find_first_not_of(' ');
  Require(start != std::string::npos, "no number at all", money);
  std::size_t at = start;
  if (money[at] == '$') {
    Require(dollar, "a dollar sign not asked for", money);
    ++at;
  } else {
    Require(!dollar || start == 0, "no dollar sign although a blank is free", money);
  }
  std::string digits;
  const std::size_t point = money.find('.', at);
  const std::size_t integer_end = point == std::string::npos ? money.size() : point;
  std::size_t since_separator = 0;
  bool seen_separator = false;
  for (std::size_t i = at; i < money.size(); ++i) {
    const char c = money[i];
    if (c == ',') {
      Require(i < integer_end, "a separator after the point", money);
      Require(!digits.empty() && digits != "-", "a separator before the first digit", money);
      Require(!seen_separator || since_separator == 3, "separators not three digits apart", money);
      seen_separator = true;
      since_separator = 0;
      continue;
    }
    Require(c != '$' && c != ' ', "a blank or dollar sign inside the number", money);
    if (i < integer_end && c >= '0' && c <= '9') {
      ++since_separator;
    }
    digits.push_back(c);
  }
  if (seen_separator) {
    Require(since_separator == 3, "not three digits after the last separator", money);
  }
  Require(digits == plain, "digits differ from the fixed-point form", money);
  // Fits: exactly the width.
  std::size_t separators = 0;
  for (const char c : money) {
    separators += c == ',' ? 1 : 0;
  }
  if (static_cast<int>(plain.size() + separators) <= width) {
    Require(static_cast<int>(money.size()) == width, "longer than a width it fits in", money);
  }
}

void CheckZeroPadded(std::int32_t value, int width) {
  const std::string padded = quill::FormatZeroPadded(value, width);
  std::string whole = std::to_string(value);
  if (static_cast<int>(whole.size()) < width) {
    whole.insert(0, static_cast<std::size_t>(width) - whole.size(), '0');
  }
  const std::string expected =
      static_cast<int>(whole.size()) > width ? whole.substr(whole.size() - width) : whole;
  Require(padded == expected, "zero-padded number is not the last digits", padded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) {
    return 0;
  }
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  const int width = data[8];
  const int decimals = data[9];
  const bool dollar = (data[10] & 1) != 0;
  CheckMoney(value, width, decimals, dollar);
  std::int32_t whole = 0;
  std::memcpy(&whole, data, sizeof whole);
  CheckZeroPadded(whole, width % 16);
  return 0;
}
