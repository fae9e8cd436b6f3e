/*
 * Turns numbers into right-aligned text. FormatMoney builds on FormatFixed and FormatZeroPadded on
 * FormatInteger, each reworking the padded result.
 */
#include "screen/format.h"

#include <cmath>
#include <cstdio>

namespace quill {

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    value = 0;
  }
  decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
  std::string text;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(std::fabs(value) * scale);
  // Below this limit, just under 2^53, a double holds whole numbers exactly, so the digits can
  // come from an integer.
  if (scaled < 9.0e15) {
    // Rounding the scaled value rounds halves away from zero, as the program always has.
    auto units = static_cast<long long>(scaled);
    std::string digits = std::to_string(units);
    if (decimals > 0) {
      // Zeros guarantee a digit before the point: 0.05 with 2 decimals has units 5, becomes "005"
      // and then "0.05".
      if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
      }
      digits.insert(digits.size() - decimals, ".");
    }
    // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals shows "0.00".
    text = (value < 0 && units != 0 ? "-" : "") + digits;
  } else {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    text = buffer;
  }
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

std::string FormatInteger(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

std::string FormatMoney(double value, int width, int decimals, bool dollar) {
  std::string s = FormatFixed(value, width, decimals);
  const std::size_t point = s.find('.');
  const std::size_t first_digit = s.find_first_of("0123456789");
  if (point != std::string::npos && first_digit != std::string::npos) {
    // Positions from 0: a separator goes before every third digit left of the point.
    long p = static_cast<long>(point) - 3;
    // Going from right to left keeps the positions still to come valid. 1234567.50 gets its commas
    // before 567 and then before 234; stopping at the first digit avoids a leading comma, as in
    // 123.00.
    while (p > static_cast<long>(first_digit)) {
      s.insert(static_cast<std::size_t>(p), ",");
      p -= 3;
    }
  }
  // Drop the leading blanks the separators displaced, but never a character of the number.
  while (static_cast<int>(s.size()) > width && !s.empty() && s.front() == ' ') {
    s.erase(0, 1);
  }
  if (dollar) {
    // The "$" replaces a blank, so the length stays the same; for a negative amount it stands
    // before the minus sign.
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
