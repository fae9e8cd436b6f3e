// Rounding to whole numbers, halves away from zero, without the C math library: with these (and
// the rounding mode the C++ runtime asks for, rounding_mode.cpp) nothing in the program calls
// into libm, so a process starts without loading it, which costs about a tenth of what starting
// any process does. The results are those of std::round and std::llround, bit for bit.
#pragma once

#include <cmath>
#include <limits>

namespace quill {

// From 2^52 on every double is a whole number.
inline constexpr double kAllWholeFrom = 4503599627370496.0;
// The double just below one half. Added to a value below 2^52 (with its sign) and cut toward
// zero, it rounds halves away from zero with one rounding: a sum that lands on a tie rounds to
// the even whole number above, and 0.49999999999999994 itself stays below 1.
inline constexpr double kBelowHalf = 0.49999999999999994;

// `x` rounded to a whole number, halves away from zero (std::round): -2.5 gives -3, -0.4 gives
// -0.0; a whole number, an infinity and NaN stay as they are.
inline double RoundHalfAway(double x) {
  if (!(std::fabs(x) < kAllWholeFrom)) {
    return x;
  }
  const auto whole = static_cast<long long>(x + std::copysign(kBelowHalf, x));
  return std::copysign(static_cast<double>(whole), x);
}

// `x` rounded to the nearest whole number, halves away from zero, as a long long
// (std::llround); a value outside what a long long holds, or NaN, gives the smallest long long,
// as the processor's own conversion does.
inline long long RoundToWhole(double x) {
  if (std::fabs(x) < kAllWholeFrom) {
    return static_cast<long long>(x + std::copysign(kBelowHalf, x));
  }
  constexpr double kBeyond = 9223372036854775808.0;  // 2^63
  if (!(x >= -kBeyond && x < kBeyond)) {
    return std::numeric_limits<long long>::min();
  }
  return static_cast<long long>(x);
}

}  // namespace quill
