#include "screen/format.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/rounding.h"

namespace quill {

namespace {

// `value` with `decimals` decimals and nothing around it; a value that is not finite has no
// digits to show.
std::optional<std::string> PlainNumber(double value, int decimals) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
  double scale = 1;  // 10^decimals, exact
  for (int i = 0; i < decimals; ++i) {
    scale *= 10;
  }
  const double scaled = RoundHalfAway(std::fabs(value) * scale);
  if (scaled < 9.0e15) {
    // Rounding the scaled value rounds halves away from zero, as the program always has.
    auto units = static_cast<long long>(scaled);
    std::string digits = std::to_string(units);
    if (decimals > 0) {
      if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
      }
      digits.insert(digits.size() - decimals, ".");
    }
    return (value < 0 && units != 0 ? "-" : "") + digits;
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer);
}

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string NoFit(int width) { return std::string(width > 0 ? width : 1, '#'); }

std::string FormatFixed(double value, int width, int decimals) {
  const std::optional<std::string> text = PlainNumber(value, decimals);
  if (!text || (width > 0 && static_cast<int>(text->size()) > width)) {
    return NoFit(width);
  }
  return RightAligned(*text, width);
}

std::string FormatInteger(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

std::string FormatMoney(double value, int width, int decimals, bool dollar) {
  const std::optional<std::string> plain = PlainNumber(value, decimals);
  if (!plain) {
    return NoFit(width);
  }
  std::string s = *plain;
  const std::size_t point = s.find('.');
  const std::size_t first_digit = s.find_first_of("0123456789");
  if (point != std::string::npos && first_digit != std::string::npos) {
    // Positions from 0: a separator goes before every third digit left of the point.
    long p = static_cast<long>(point) - 3;
    while (p > static_cast<long>(first_digit)) {
      s.insert(static_cast<std::size_t>(p), ",");
      p -= 3;
    }
  }
  // Never a digit cut: without the separators when they do not fit, else no number at all.
  if (width > 0 && static_cast<int>(s.size()) > width) {
    s = *plain;
    if (static_cast<int>(s.size()) > width) {
      return NoFit(width);
    }
  }
  s = RightAligned(s, width);
  if (dollar) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first != std::string::npos && first > 0) {
      s[first - 1] = '$';
    }
  }
  return s;
}

std::string FormatZeroPadded(std::int32_t value, int width) {
  std::string s = FormatInteger(value, width);
  for (char& c : s) {
    if (c != ' ') {
      break;
    }
    c = '0';
  }
  // Cuts from the left: 2024 in width 2 gives "24", while 5 gives "05".
  while (static_cast<int>(s.size()) > width) {
    s.erase(0, 1);
  }
  return s;
}

}  // namespace quill
