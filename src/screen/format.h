// Number formatting for the screens and printouts.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

// `value` in fixed-point notation with `decimals` decimals (halves rounded away from zero),
// right-aligned in `width` characters, no separators; wider when it does not fit. A value that
// is not finite shows as 0.
std::string FormatFixed(double value, int width, int decimals);

// A whole number right-aligned in `width` characters (wider when it does not fit).
std::string FormatInteger(long long value, int width);

// An amount right-aligned in `width` with thousands separators and, when `dollar` is set and a
// blank is free, a "$" just before the number. Digits of the number are never cut: where the
// separators leave too few blanks the result is longer than `width`.
std::string FormatMoney(double value, int width, int decimals, bool dollar);

// A small whole number with leading zeros, keeping only its last `width` digits.
std::string FormatZeroPadded(std::int32_t value, int width);

}  // namespace quill
