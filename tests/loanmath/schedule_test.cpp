// The schedule value: rows numbered from 1 within its size and row limit, and totals that
// always belong to the rows it holds, whatever was done to it.
#include "loanmath/schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quill {
namespace {

ScheduleRow Row(double interestToDate, double balance) {
  return ScheduleRow{100, 10, 90, balance, interestToDate};
}

TEST(ScheduleTest, RowsAreNumberedFromOneWithinTheSize) {
  Schedule s(ScheduleLoan{.Principal = 300, .PaymentsPerYear = 2}, 3);
  EXPECT_TRUE(s.empty());
  EXPECT_THROW(s[1], std::out_of_range);
  s.Append(Row(10, 200));
  s.Append(Row(15, 100));
  s.Append(Row(18, 0));
  EXPECT_EQ(s.size(), 3);
  EXPECT_FALSE(s.Contains(0));
  EXPECT_TRUE(s.Contains(3));
  EXPECT_FALSE(s.Contains(4));
  EXPECT_EQ(s[2].Balance, 100);
  EXPECT_THROW(s[0], std::out_of_range);
  EXPECT_THROW(s[4], std::out_of_range);
  // The row limit holds: a fourth row is refused, never written.
  EXPECT_TRUE(s.AtRowLimit());
  EXPECT_THROW(s.Append(Row(20, 0)), std::length_error);
  EXPECT_EQ(s.size(), 3);
  EXPECT_EQ(s.TermYears(), 1);  // 3 rows at 2 a year
}

TEST(ScheduleTest, TotalsFollowTheRowsItHolds) {
  Schedule s(ScheduleLoan{.Principal = 300});
  EXPECT_EQ(s.TotalInterest(), 0);
  EXPECT_EQ(s.TotalPaid(), 0);  // nothing is paid on a schedule without rows
  EXPECT_EQ(s.BalanceLeft(), 300);
  s.Append(Row(10, 200));
  s.Append(Row(15, 100));
  s.Append(Row(18, 0));
  s.CompareWith(25);
  EXPECT_EQ(s.TotalInterest(), 18);
  EXPECT_EQ(s.TotalPaid(), 318);
  EXPECT_EQ(s.InterestSaved(), 7);
  // Cut back to two rows, then one rewritten: the totals are those of what is there.
  s.KeepRows(2);
  EXPECT_EQ(s.TotalInterest(), 15);
  EXPECT_EQ(s.TotalPaid(), 315);
  EXPECT_EQ(s.InterestSaved(), 10);
  EXPECT_EQ(s.BalanceLeft(), 100);
  s.RowAt(2).InterestToDate = 12;
  EXPECT_EQ(s.TotalInterest(), 12);
  // A schedule compared with nothing has saved nothing.
  EXPECT_EQ(Schedule(s.Loan()).InterestSaved(), 0);
}

TEST(ScheduleTest, SavingsAndAdjustableRateYearsKeepToTheirRows) {
  Schedule s(ScheduleLoan{.Principal = 300});
  EXPECT_FALSE(s.IsArm());
  EXPECT_FALSE(s.HasSavings());
  s.SetArmYears({{7, 632.04}, {9, 700}});
  for (int n = 1; n <= 3; ++n) {
    s.Append(Row(n, 300 - 100.0 * n));
    s.AppendSavings(SavingsEntry{25, 25.0 * n});
  }
  EXPECT_TRUE(s.IsArm());
  EXPECT_EQ(s.ArmYear(2).Rate, 9);
  EXPECT_THROW(s.ArmYear(3), std::out_of_range);
  EXPECT_EQ(s.Savings(3).SavingsBalance, 75);
  s.KeepRows(1);  // the savings entries after the rows kept go with them
  EXPECT_EQ(s.Savings(1).SavingsBalance, 25);
  EXPECT_THROW(s.Savings(2), std::out_of_range);
}

}  // namespace
}  // namespace quill
