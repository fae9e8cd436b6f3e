#include "loanmath/taxyear.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

struct StartCase {
  PaymentDate first;
  int perYear;
  int daysInYear;
  int dayOfYear;
  int daysPerPayment;
  int paymentIndex;
};

TEST(FirstFullTaxYearTest, WhereTheFirstFullYearStarts) {
  const StartCase cases[] = {
      {{1, 1, 1995}, 12, 365, 1, 30, 1},      // tax year: 01-01 gives index 1
      {{2, 1, 1994}, 12, 365, 32, 30, 12},    // tax year: 333 div 30 + 1
      {{6, 15, 1993}, 12, 365, 166, 30, 7},   // tax year: 199 div 30 + 1
      {{3, 1, 1996}, 12, 366, 61, 30, 11},    // a leap year: 305 div 30 + 1
      {{12, 30, 1995}, 12, 365, 364, 30, 1},  // 1 div 30 + 1
      {{1, 1, 1995}, 26, 365, 1, 14, 1},      // bi-weekly: 27 is one past the year's 26
      {{7, 1, 1995}, 26, 365, 182, 14, 14},   // 183 div 14 + 1
      {{1, 1, 1995}, 400, 365, 1, 1, 365},    // more periods than days: one day each
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first.Month << "-" << c.first.Day << "-" << c.first.Year
                                      << ", " << c.perYear << " a year");
    const TaxYearStart start = FirstFullTaxYear(c.first, c.perYear);
    EXPECT_EQ(start.DaysInYear, c.daysInYear);
    EXPECT_EQ(start.FirstPaymentDayOfYear, c.dayOfYear);
    EXPECT_EQ(start.DaysPerPayment, c.daysPerPayment);
    EXPECT_EQ(start.PaymentIndex, c.paymentIndex);
  }
}

// The edges of what the first payment date takes, field by field (whole values, as the window
// and the command line pass them).
TEST(PaymentDateFieldsTest, MonthDayAndYearLimits) {
  for (const double month : {1.0, 12.0}) {
    EXPECT_TRUE(IsPaymentMonth(month)) << month;
  }
  for (const double month : {0.0, 13.0, -1.0}) {
    EXPECT_FALSE(IsPaymentMonth(month)) << month;
  }
  for (const double day : {1.0, 30.0}) {
    EXPECT_TRUE(IsPaymentDay(day)) << day;
  }
  for (const double day : {0.0, 31.0}) {
    EXPECT_FALSE(IsPaymentDay(day)) << day;
  }
  for (const double year : {1901.0, 9999.0}) {
    EXPECT_TRUE(IsPaymentYear(year)) << year;
  }
  for (const double year : {1900.0, 10000.0, 0.0}) {
    EXPECT_FALSE(IsPaymentYear(year)) << year;
  }
}

TEST(LeapYearTest, EveryFourthYear) {
  // tax year: 1996 and 2000 give February 29 days, 1995 gives 28; no century rule.
  EXPECT_EQ(FebruaryDays(1996), 29);
  EXPECT_EQ(FebruaryDays(2000), 29);
  EXPECT_EQ(FebruaryDays(1995), 28);
  EXPECT_EQ(FebruaryDays(2100), 29);
  EXPECT_EQ(DaysInMonthOf(2, 1996), 29);
  EXPECT_EQ(DaysInMonthOf(4, 1996), 30);
  EXPECT_EQ(DaysInMonthOf(12, 1995), 31);
  EXPECT_EQ(DaysInMonthOf(13, 1995), 0);
  // The whole calendar of a leap year: every month its own length.
  const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(DaysInMonthOf(month, 2024), days[month - 1]) << month;
  }
}

struct StepCase {
  PaymentDate from;
  int perYear;
  int daysPerPayment;
  PaymentDate to;
};

TEST(NextPaymentDateTest, MonthlyAndByDays) {
  const StepCase cases[] = {
      {{12, 30, 1993}, 12, 30, {1, 30, 1994}},  // after December, January of the next year
      {{1, 30, 1994}, 12, 30, {2, 30, 1994}},   // tax year: the day stays, 02/30 is printed
      {{12, 25, 1995}, 26, 14, {1, 8, 1996}},
      {{2, 20, 1996}, 26, 14, {3, 5, 1996}},  // February of 1996 has 29 days
      {{2, 20, 1995}, 26, 14, {3, 6, 1995}},
      {{1, 30, 1995}, 1, 365, {1, 30, 1996}},  // a year ahead: the day runs past 255
      {{3, 1, 1996}, 1, 366, {3, 2, 1997}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.Month << "-" << c.from.Day << "-" << c.from.Year
                                      << " + " << c.daysPerPayment);
    EXPECT_EQ(NextPaymentDate(c.from, c.perYear, c.daysPerPayment), c.to);
  }
}

TEST(NextPaymentDateTest, ThreeHundredSixtyPaymentsFromMarchMake31TaxYears) {
  // tax year: 360 monthly payments from 03-01 close 31 tax years of 10, 29 x 12, then 2.
  PaymentDate date{3, 1, 1994};
  std::vector<int> blocks;
  int inYear = 0;
  for (int n = 1; n <= 360; ++n) {
    ++inYear;
    const PaymentDate next = NextPaymentDate(date, 12, 30);
    if (next.Year != date.Year) {
      blocks.push_back(inYear);
      inYear = 0;
    }
    date = next;
  }
  if (inYear > 0) {
    blocks.push_back(inYear);  // the last year is closed after the loop
  }
  ASSERT_EQ(blocks.size(), 31u);
  EXPECT_EQ(blocks.front(), 10);
  for (std::size_t i = 1; i < 30; ++i) {
    EXPECT_EQ(blocks[i], 12) << "tax year " << i + 1;
  }
  EXPECT_EQ(blocks.back(), 2);
}

}  // namespace
}  // namespace quill
