// Rounding to whole numbers without the math library, and the rounding mode the C++ runtime sets.
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace quill {
namespace {

// Bit for bit what std::round and std::llround give: halves away from zero, the sign of a zero
// kept, the doubles next to a half, and values past what a long long holds.
TEST(RoundingTest, HalvesAwayFromZeroAsTheLibraryRounds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,
                           -0.0,
                           0.4,
                           -0.4,
                           0.5,
                           -0.5,
                           2.5,
                           -2.5,
                           0.49999999999999994,  // the double below 0.5
                           std::nextafter(1.5, 0.0),
                           43451.5,
                           -1234.4999999,
                           4503599627370495.5,  // the last double with a half
                           4503599627370497.0,
                           9007199254740993.0,
                           4.6e18,
                           9.3e18,
                           -9223372036854775808.0,
                           1e300,
                           -1e300,
                           inf,
                           -inf};
  for (const double x : values) {
    SCOPED_TRACE(x);
    const double rounded = RoundHalfAway(x);
    EXPECT_EQ(rounded, std::round(x));
    EXPECT_EQ(std::signbit(rounded), std::signbit(std::round(x)));
    if (std::fabs(x) < 9.2e18) {
      EXPECT_EQ(RoundToWhole(x), std::llround(x));
    } else {
      EXPECT_EQ(RoundToWhole(x), std::numeric_limits<long long>::min());
    }
  }
  EXPECT_TRUE(std::isnan(RoundHalfAway(std::nan(""))));
  EXPECT_EQ(RoundToWhole(std::nan("")), std::numeric_limits<long long>::min());
}

// fegetround and fesetround as the program defines them: each mode read back as set, and both
// the SSE arithmetic (double) and the x87 one (long double) rounding that way: 1/3 upward above
// it downward, toward zero the same as downward.
TEST(RoundingModeTest, EachModeIsSetForBothUnits) {
  volatile double one = 1;
  volatile double three = 3;
  volatile long double longOne = 1;
  volatile long double longThree = 3;
  struct Third {
    double third;
    long double longThird;
  };
  const auto thirdIn = [&](int mode) {
    EXPECT_EQ(std::fesetround(mode), 0);
    EXPECT_EQ(std::fegetround(), mode);
    const volatile double third = one / three;
    const volatile long double longThird = longOne / longThree;
    std::fesetround(FE_TONEAREST);
    return Third{third, longThird};
  };
  const Third up = thirdIn(FE_UPWARD);
  const Third down = thirdIn(FE_DOWNWARD);
  const Third towardZero = thirdIn(FE_TOWARDZERO);
  const Third nearest = thirdIn(FE_TONEAREST);
  EXPECT_GT(up.third, down.third);
  EXPECT_GT(up.longThird, down.longThird);
  EXPECT_EQ(towardZero.third, down.third);
  EXPECT_EQ(towardZero.longThird, down.longThird);
  EXPECT_EQ(nearest.third, down.third);        // 1/3 is nearer the double below it
  EXPECT_EQ(nearest.longThird, up.longThird);  // and the long double above it
  EXPECT_NE(std::fesetround(0x3), 0);          // not a mode
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
}  // namespace quill
