#include "chart/labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quill::chart {
namespace {

TEST(ChartLabelsTest, AmountsRoundHalfAwayAndShowNoNegativeZero) {
  struct Case {
    double value;
    const char* dollars;
    const char* whole;
  } cases[] = {
      {95000, "$95,000.00", "$95,000"},
      {434.505, "$434.51", "$435"},
      {-0.004, "$0.00", "$0"},
      {-1234.5, "-$1,234.50", "-$1,235"},
      {999.995, "$1,000.00", "$1,000"},
      {1e15, "$1,000,000,000,000,000.00", "$1,000,000,000,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Dollars(c.value), c.dollars);
    EXPECT_EQ(WholeDollars(c.value), c.whole);
  }
  EXPECT_EQ(Decimal(10.5, 3), "10.500");
  EXPECT_EQ(Decimal(0.0005, 3), "0.001");
  EXPECT_EQ(Decimal(7, 0), "7");
  EXPECT_EQ(Thousands(-0.4), "0");
}

// An axis label keeps every digit: it drops the commas, then gives way to # across its room.
TEST(ChartLabelsTest, LabelWithinItsWidthIsNeverCut) {
  struct Case {
    double value;
    const char* label;
  } cases[] = {
      {1500000, "$1500000"},    // "$1,500,000" is 10 characters
      {10000000, "$10000000"},  // exactly 9 without commas
      {950000, "$950,000"},     // fits as it is
      {1e9, "#########"},       // "$1000000000" is 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(WholeDollarsWithin(c.value, 9), c.label);
  }
}

TEST(ChartLabelsTest, AxisTopIsTheFirstStepAtOrAboveTheHighest) {
  struct Case {
    double highest;
    double step;
    double top;
  } cases[] = {
      {95000, 20000, 100000},   // default loan's balance
      {10428.12, 2500, 12500},  // its yearly payments
      {100000, 20000, 100000}, {0, 1, 1},
      {0.3, 0.1, 0.3},         {std::numeric_limits<double>::infinity(), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    EXPECT_DOUBLE_EQ(AxisStep(c.highest, 5), c.step);
    EXPECT_DOUBLE_EQ(AxisTop(c.highest, 5), c.top);
  }
}

// The step found from the math library's power of ten (10^floor(log10)), for comparison.
double StepFromLibraryPower(double highest, int most) {
  double power = std::pow(10.0, std::floor(std::log10(highest / most)));
  for (int tries = 0; tries < 3; ++tries, power *= 10) {
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
      if (std::ceil(highest / (factor * power) - 1e-9) <= most) {
        return factor * power;
      }
    }
  }
  return 10 * power;
}

// The axis step is the same double as the one the math library's log10 and pow lead to, for
// every amount from a cent up, around each power of ten too (where log10 of the double just
// below 10^n rounds up to n).
TEST(ChartLabelsTest, AxisStepIsTheLibraryPowersStepBitForBit) {
  std::vector<double> amounts = {0.01, 0.05, 0.3, 0.99, 1, 7.77, 434.51, 10428.12, 95000, 1e12};
  for (double power = 0.01; power <= 1e13; power *= 10) {
    for (const int most : {1, 5, 8}) {
      const double below = power * most;
      amounts.insert(amounts.end(),
                     {below, std::nextafter(below, 0), std::nextafter(std::nextafter(below, 0), 0),
                      std::nextafter(below, 1e300), 2.5 * below, 5 * below});
    }
  }
  for (const double highest : amounts) {
    for (const int most : {1, 5, 8}) {
      SCOPED_TRACE(testing::Message() << highest << " in " << most);
      EXPECT_EQ(AxisStep(highest, most), StepFromLibraryPower(highest, most));
    }
  }
}

}  // namespace
}  // namespace quill::chart
