// Schedules whose amounts would pass what a double holds: an adjustable-rate payment far below
// the interest, or a savings account falling at 28000 %. Such a schedule ends at the last row
// it can hold, so no amount shown or printed is infinite, and the totals are those of that row.
// A fixed-rate payment below the interest (at 7761 % a year the balance would grow sevenfold a
// month) never pays the loan off and builds no rows at all.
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

  void ExpectNoRows() {
    EXPECT_EQ(t.size(), 0);
    EXPECT_EQ(t.TotalInterest(), 0.0);
  }
};

TEST_F(BeyondDoubleTest, FixedRateSchedulesThatCouldOnlyGrowHaveNoRows) {
  // A payment of 0 never pays the loan off: the plain, increased, accelerated and bi-weekly
  // schedules have no rows instead of rows whose balance grows past what a double holds.
  t = BuildStandardSchedule(loan, 0, kRuinousRate);
  ApplyToCurrentLoan(t, loan);
  ExpectNoRows();
  EXPECT_TRUE(t.NeverPaysOff());
  EXPECT_EQ(loan.PaymentCount, 360);  // not a count of 0: the loan is never paid off
  t = BuildIncreasedSchedule(t, 1, 1, 12, t.TotalInterest());
  ExpectNoRows();
  t = BuildAcceleratedSchedule(t, 1);
  ExpectNoRows();
  EXPECT_TRUE(std::isfinite(t.InterestSaved()));
  t = BuildBiweeklySchedule(t);
  ExpectNoRows();
}

TEST_F(BeyondDoubleTest, AdjustableRateScheduleWithATypedFirstPayment) {
  // A first-year payment of 0 at a rate of 10^30 % a year: the balance passes the doubles in
  // the first year; the schedule ends there instead of running the full term.
  loan.TermYears = 30;
  arm.ArmInitialRate = 1e30;
  arm.ArmFirstPayment = 0;
  BuildArm(loan.TermYears);
  t.ArmYearAt(1).Payment = 0;
  RebuildArmSchedule(t, 1, true);
  const int rows = t.size();
  ASSERT_GT(rows, 0);
  ASSERT_LT(rows, 12);
  for (int n = 1; n <= rows; ++n) {
    ASSERT_TRUE(Finite(t[n])) << "row " << n;
  }
  EXPECT_EQ(t.TotalInterest(), t[rows].InterestToDate);
}

TEST_F(LoanMathTest, SavingsAccountFallingPastTheDoublesEndsTheSchedule) {
  // A deposit of -903.00 at 28000 % a year: the account falls 24-fold a month and passes what a
  // double holds long before the 360 payments; the schedule ends with the last payment whose
  // account could be held.
  BuildPlain();
  savings.MonthlySavings = -903;
  savings.SavingsRate = 28000;
  BuildSavings();
  const int rows = t.size();
  ASSERT_GT(rows, 100);
  ASSERT_LT(rows, 360);
  for (int k = 1; k <= rows; ++k) {
    ASSERT_TRUE(std::isfinite(t.Savings(k).SavingsBalance)) << "payment " << k;
  }
  EXPECT_LT(t.Savings(rows).SavingsBalance, -1e300);
  EXPECT_TRUE(std::isfinite(t.SavingsInterest()));
  EXPECT_EQ(t.TotalInterest(), t[rows].InterestToDate);
}

}  // namespace
}  // namespace quill::testing
