#include "loanmath/biweekly.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace quill {
namespace {

using BiweeklyTest = testing::LoanMathTest;

TEST_F(BiweeklyTest, ThirtyYearLoanIsPaidOffSooner) {
  BuildPlain();
  const double monthlyInterest = t.ScheduleTotalInterest;
  t.ScheduleTotalPaid = 1.5;  // not this builder's
  const double half = BuildBiweeklySchedule(loan, t);
  EXPECT_EQ(half, 869.01 / 2);  // 434.505: the half cent stays
  EXPECT_EQ(loan.PaymentsPerYear, 26);
  EXPECT_EQ(loan.PeriodRate, 10.5 / 2600);
  const int count = loan.PaymentCount;
  EXPECT_LT(count, 780);  // bi-weekly: fewer than 30 x 26 payments
  EXPECT_EQ(loan.TermYears, count / 26);
  EXPECT_LT(loan.TermYears, 30);
  for (int n = 1; n < count; ++n) {
    ASSERT_EQ(t.Schedule[n].Payment, 434.505) << "payment " << n;
  }
  EXPECT_EQ(t.Schedule[1].Interest, RoundCents(95000 * (10.5 / 2600)));
  EXPECT_DOUBLE_EQ(t.Schedule[count].Payment,
                   t.Schedule[count - 1].Balance + t.Schedule[count].Interest);
  EXPECT_NEAR(t.Schedule[count].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[count].InterestToDate);
  EXPECT_GT(t.InterestSaved, 0);
  EXPECT_EQ(t.InterestSaved, monthlyInterest - t.ScheduleTotalInterest);
  EXPECT_EQ(t.ScheduleTotalPaid, 1.5);
}

TEST_F(BiweeklyTest, ZeroRateRoundsUpToAWholePayment) {
  // bi-weekly: no interest, nothing saved, LoanAmount / BiweeklyPayment payments rounded up.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 0;
  loan.RegularPayment = 100.01;  // an odd cent: 50.005 every two weeks
  BuildPlain();
  BuildBiweeklySchedule(loan, t);
  ASSERT_EQ(loan.PaymentCount, 20);  // 19 x 50.005 = 950.095, the 20th pays the rest
  EXPECT_NEAR(t.Schedule[19].Balance, 49.905, 1e-9);
  EXPECT_NEAR(t.Schedule[20].Payment, 49.905, 1e-9);
  EXPECT_EQ(t.ScheduleTotalInterest, 0.0);
  EXPECT_EQ(t.InterestSaved, 0.0);
  EXPECT_EQ(loan.TermYears, 0);
}

}  // namespace
}  // namespace quill
