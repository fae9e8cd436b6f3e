#include "loanmath/yearly.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace quill {
namespace {

using YearlyTest = testing::LoanMathTest;

std::vector<ScheduleRow> RowsOf(const Schedule& t) { return {t.begin(), t.end()}; }

// Default loan ($95,000 at 10.5 % for 30 years): the figures of its plain schedule, year 1 being
// payments 1 to 12 and year 30 the last twelve, whose last payment is the smaller final one.
TEST_F(YearlyTest, LoanYearsSumTheirTwelvePayments) {
  BuildPlain();
  const std::vector<YearSummary> years = SummarizeYears(RowsOf(t), LoanYearOfRows(t.size(), 12));
  ASSERT_EQ(years.size(), 30U);
  EXPECT_EQ(years[0].Year, 1);
  EXPECT_EQ(years[0].Payments, 12);
  EXPECT_DOUBLE_EQ(years[0].Paid, 12 * 869.01);
  EXPECT_NEAR(years[0].Interest, 9952.54, 1e-6);
  EXPECT_NEAR(years[0].Principal, 475.58, 1e-6);
  EXPECT_EQ(years[0].Balance, t[12].Balance);
  EXPECT_EQ(years[29].Year, 30);
  EXPECT_NEAR(years[29].Paid, 11 * 869.01 + t[360].Payment, 1e-6);
  EXPECT_NEAR(years[29].Balance, 0, 1e-6);
  double interest = 0;
  for (const YearSummary& year : years) {
    interest += year.Interest;
  }
  EXPECT_NEAR(interest, t.TotalInterest(), 1e-6);
}

// A schedule that ends inside a year: the last year has only the payments made in it.
TEST_F(YearlyTest, ShortLastYearAndOnePaymentAYearOrLess) {
  std::vector<ScheduleRow> rows(27);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].Payment = 10;
    rows[i].Balance = 270 - 10.0 * static_cast<double>(i + 1);
  }
  const std::vector<YearSummary> years = SummarizeYears(rows, LoanYearOfRows(27, 12));
  ASSERT_EQ(years.size(), 3U);
  EXPECT_EQ(years[2].Payments, 3);
  EXPECT_EQ(years[2].Paid, 30);
  EXPECT_EQ(years[2].Balance, 0);
  // Payments per year of 0 count as one a year rather than dividing by zero.
  EXPECT_EQ(LoanYearOfRows(3, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(SummarizeYears({}, {}).empty());
  EXPECT_THROW(SummarizeYears(rows, LoanYearOfRows(26, 12)), std::invalid_argument);
}

// Tax years follow the payment dates: a first payment in July 1994 puts six payments in 1994.
TEST(TaxYearOfRowsTest, CalendarYearsOfThePaymentDates) {
  const std::vector<int> monthly = TaxYearOfRows(20, {7, 1, 1994}, 12);
  EXPECT_EQ(std::count(monthly.begin(), monthly.end(), 1994), 6);
  EXPECT_EQ(std::count(monthly.begin(), monthly.end(), 1995), 12);
  EXPECT_EQ(monthly.back(), 1996);
  // Bi-weekly-like 26 a year from the 1st of December: two payments in the first year.
  const std::vector<int> often = TaxYearOfRows(4, {12, 1, 1994}, 26);
  EXPECT_EQ(often, (std::vector<int>{1994, 1994, 1994, 1995}));
}

}  // namespace
}  // namespace quill
