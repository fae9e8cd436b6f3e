// Schedules whose amounts would pass what a double holds: a payment far below the interest (at
// 7761 % a year the balance grows sevenfold a month), or a savings account falling at 28000 %.
// Every builder ends the schedule at the last row it can hold, so no amount shown or printed
// is infinite, and the totals are those of that row.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fixtures.h"
#include "loanmath/accelerated.h"
#include "loanmath/amortization.h"
#include "loanmath/biweekly.h"
#include "loanmath/savings.h"

namespace quill::testing {
namespace {

constexpr double kRuinousRate = 7761;  // yearly percent

bool Finite(const ScheduleRow& row) {
  return std::isfinite(row.Payment) && std::isfinite(row.Interest) &&
         std::isfinite(row.Principal) && std::isfinite(row.Balance) &&
         std::isfinite(row.InterestToDate);
}

class BeyondDoubleTest : public LoanMathTest {
 protected:
  void SetUp() override {
    loan.YearlyRate = kRuinousRate;
    loan.PeriodRate = PeriodRateFor(kRuinousRate, 12);
    loan.RegularPayment = 0;
  }

  // Rows 1 to PaymentCount are numbers, the balance grew, the totals are the last row's, and
  // one payment more could not be held.
  void ExpectEndsAtTheLastRowHeld(double periodRate) {
    const int rows = loan.PaymentCount;
    ASSERT_GT(rows, 100);
    ASSERT_LT(rows, kMaxScheduleRows);
    for (int n = 1; n <= rows; ++n) {
      ASSERT_TRUE(Finite(t.Schedule[n])) << "row " << n;
    }
    EXPECT_GT(t.Schedule[rows].Balance, 1e300);
    EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[rows].InterestToDate);
    EXPECT_TRUE(std::isfinite(t.ScheduleTotalPaid));
    ScheduleRow next;
    EXPECT_FALSE(AmortizeWithinRange(periodRate, t.Schedule[rows], next));
  }
};

TEST_F(BeyondDoubleTest, PlainSchedule) {
  BuildStandardSchedule(loan, t, 0, kRuinousRate);
  ExpectEndsAtTheLastRowHeld(loan.PeriodRate);
}

TEST_F(BeyondDoubleTest, IncreasedSchedule) {
  BuildIncreasedSchedule(loan, t, 0, 1, 1, 12);
  ExpectEndsAtTheLastRowHeld(loan.PeriodRate);
}

TEST_F(BeyondDoubleTest, BiweeklySchedule) {
  BuildBiweeklySchedule(loan, t);
  ExpectEndsAtTheLastRowHeld(PeriodRateFor(kRuinousRate, 26));
}

TEST_F(BeyondDoubleTest, AcceleratedSchedule) {
  BuildStandardSchedule(loan, t, 0, kRuinousRate);
  BuildAcceleratedSchedule(loan, t, 1);
  ExpectEndsAtTheLastRowHeld(loan.PeriodRate);
  EXPECT_TRUE(std::isfinite(t.InterestSaved));
}

TEST_F(BeyondDoubleTest, AdjustableRateScheduleWithATypedFirstPayment) {
  // A first-year payment of 0 at a rate of 10^30 % a year: the balance passes the doubles in
  // the first year; the schedule ends there instead of running the full term.
  loan.TermYears = 30;
  arm.ArmInitialRate = 1e30;
  arm.ArmFirstPayment = 0;
  SeedArmYears(arm, loan.TermYears, t);
  BuildArmSchedule(loan, arm, t, 1, true);
  const int rows = loan.PaymentCount;
  ASSERT_GT(rows, 0);
  ASSERT_LT(rows, 12);
  for (int n = 1; n <= rows; ++n) {
    ASSERT_TRUE(Finite(t.Schedule[n])) << "row " << n;
  }
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[rows].InterestToDate);
}

TEST_F(LoanMathTest, SavingsAccountFallingPastTheDoublesEndsTheSchedule) {
  // A deposit of -903.00 at 28000 % a year: the account falls 24-fold a month and passes what a
  // double holds long before the 360 payments; the schedule ends with the last payment whose
  // account could be held.
  BuildPlain();
  SavingsAccount savings;
  savings.MonthlySavings = -903;
  savings.SavingsRate = 28000;
  BuildSavingsSchedule(loan, savings, t);
  const int rows = loan.PaymentCount;
  ASSERT_GT(rows, 100);
  ASSERT_LT(rows, 360);
  for (int k = 1; k <= rows; ++k) {
    ASSERT_TRUE(std::isfinite(t.SavingsTable[k].SavingsBalance)) << "payment " << k;
  }
  EXPECT_LT(t.SavingsTable[rows].SavingsBalance, -1e300);
  EXPECT_TRUE(std::isfinite(savings.SavingsInterest));
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[rows].InterestToDate);
}

}  // namespace
}  // namespace quill::testing
