#include "screen/format.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

struct MoneyCase {
  double value;
  int width;
  bool dollar;
  const char* expected;
};

TEST(FormatMoney, SeparatorsDollarAndWidth) {
  const MoneyCase cases[] = {
      {1234567.891, 14, true, " $1,234,567.89"},  // room for a blank and the dollar sign
      {1234567.891, 12, false, "1,234,567.89"},   // two blanks gave way to two separators
      {1234567.891, 12, true, "1,234,567.89"},    // no blank left: no dollar sign
      {0.5, 10, true, "     $0.50"},
      {999.999, 10, false, "  1,000.00"},  // rounded before the separators go in
      {-1234.5, 10, true, "$-1,234.50"},
      {-123.0, 10, false, "   -123.00"},  // three integer digits: no separator
      {869.01, 13, true, "      $869.01"},
      {95000, 14, true, "    $95,000.00"},
      {0, 9, false, "     0.00"},
      {2.125, 9, false, "     2.13"},  // halves away from zero
      {-2.125, 9, false, "    -2.13"},
      // The number is never cut: where the separators do not fit it goes without them, and
      // where even that does not fit, # fills the column.
      {-1237723.58, 11, false, "-1237723.58"},
      {-1237723.58, 12, true, "$-1237723.58"},
      {108333.32, 9, false, "108333.32"},
      {123456789.0, 9, false, "#########"},
      {1e12, 14, true, "##############"},
      {99999999999.99, 14, true, "99999999999.99"},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " width " << c.width << " dollar " << c.dollar);
    EXPECT_EQ(FormatMoney(c.value, c.width, 2, c.dollar), c.expected);
  }
}

TEST(FormatMoney, NonFiniteIsNoNumber) {
  EXPECT_EQ(FormatMoney(std::numeric_limits<double>::quiet_NaN(), 10, 2, false), "##########");
  EXPECT_EQ(FormatMoney(std::numeric_limits<double>::infinity(), 10, 2, true), "##########");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 6, 3), "######");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 0, 2), "#");
}

TEST(FormatFixed, PlainValueWidthDecimals) {
  EXPECT_EQ(FormatFixed(10.5, 6, 3), "10.500");
  EXPECT_EQ(FormatFixed(7, 6, 3), " 7.000");
  EXPECT_EQ(FormatFixed(95000, 10, 2), "  95000.00");
  EXPECT_EQ(FormatFixed(2.04, 5, 2), " 2.04");
  EXPECT_EQ(FormatFixed(30, 3, 0), " 30");
  EXPECT_EQ(FormatFixed(-0.001, 6, 2), "  0.00");      // no "-0.00"
  EXPECT_EQ(FormatFixed(1e9, 10, 2), "##########");    // does not fit: no digit is cut
  EXPECT_EQ(FormatFixed(1e9, 0, 2), "1000000000.00");  // no width, no limit
}

TEST(FormatZeroPadded, LeadingZerosAndLastDigits) {
  EXPECT_EQ(FormatZeroPadded(5, 2), "05");
  EXPECT_EQ(FormatZeroPadded(12, 2), "12");
  EXPECT_EQ(FormatZeroPadded(0, 2), "00");
  EXPECT_EQ(FormatZeroPadded(1993, 2), "93");
}

}  // namespace
}  // namespace quill
