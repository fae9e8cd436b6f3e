// Number formatting for the screens and printouts.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

// What a column of `width` shows for a number it cannot hold: `#` across the column (one `#`
// for a width of 0), as a spreadsheet does, never a number cut short.
std::string NoFit(int width);

// `value` in fixed-point notation with `decimals` decimals (halves rounded away from zero),
// right-aligned in `width` characters, no separators. A value that does not fit the width, or
// is not finite, is NoFit(width). A width of 0 is no limit: the plain number (for exports).
std::string FormatFixed(double value, int width, int decimals);

// A whole number right-aligned in `width` characters (wider when it does not fit).
std::string FormatInteger(long long value, int width);

// An amount right-aligned in `width` with thousands separators and, when `dollar` is set and a
// blank is free, a "$" just before the number. Digits of the number are never cut: where the
// separators do not fit, the number is shown without them, and where it does not fit even so,
// or is not finite, the result is NoFit(width). Always `width` characters when width > 0.
std::string FormatMoney(double value, int width, int decimals, bool dollar);

// A small whole number with leading zeros, keeping only its last `width` digits.
std::string FormatZeroPadded(std::int32_t value, int width);

}  // namespace quill
