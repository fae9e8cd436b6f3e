#include "loanmath/biweekly.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace quill {
namespace {

using BiweeklyTest = testing::LoanMathTest;

TEST_F(BiweeklyTest, ThirtyYearLoanIsPaidOffSooner) {
  BuildPlain();
  const double monthlyInterest = t.TotalInterest();
  const FixedLoan before = loan;
  t = BuildBiweeklySchedule(t);
  ApplyToCurrentLoan(t, loan);
  const double half = t.Loan().Payment;
  EXPECT_EQ(half, 869.01 / 2);  // 434.505: the half cent stays
  EXPECT_EQ(t.Loan().PaymentsPerYear, 26);
  EXPECT_EQ(t.Loan().PeriodRate, 10.5 / 2600);
  const int count = t.size();
  EXPECT_LT(count, 780);  // bi-weekly: fewer than 30 x 26 payments
  EXPECT_EQ(t.Loan().TermYears, count / 26);
  EXPECT_LT(t.Loan().TermYears, 30);
  // The current loan stays the monthly loan it was.
  EXPECT_EQ(loan.PaymentsPerYear, before.PaymentsPerYear);
  EXPECT_EQ(loan.PeriodRate, before.PeriodRate);
  EXPECT_EQ(loan.PaymentCount, before.PaymentCount);
  EXPECT_EQ(loan.TermYears, before.TermYears);
  EXPECT_EQ(loan.RegularPayment, before.RegularPayment);
  for (int n = 1; n < count; ++n) {
    ASSERT_EQ(t[n].Payment, 434.505) << "payment " << n;
  }
  EXPECT_EQ(t[1].Interest, RoundCents(95000 * (10.5 / 2600)));
  EXPECT_DOUBLE_EQ(t[count].Payment, t[count - 1].Balance + t[count].Interest);
  EXPECT_NEAR(t[count].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.TotalInterest(), t[count].InterestToDate);
  EXPECT_GT(t.InterestSaved(), 0);
  EXPECT_EQ(t.InterestSaved(), monthlyInterest - t.TotalInterest());
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);  // its own, never the monthly one's
}

TEST_F(BiweeklyTest, ZeroRateRoundsUpToAWholePayment) {
  // bi-weekly: no interest, nothing saved, LoanAmount / BiweeklyPayment payments rounded up.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 0;
  loan.RegularPayment = 100.01;  // an odd cent: 50.005 every two weeks
  BuildPlain();
  t = BuildBiweeklySchedule(t);
  ASSERT_EQ(t.size(), 20);  // 19 x 50.005 = 950.095, the 20th pays the rest
  EXPECT_NEAR(t[19].Balance, 49.905, 1e-9);
  EXPECT_NEAR(t[20].Payment, 49.905, 1e-9);
  EXPECT_EQ(t.TotalInterest(), 0.0);
  EXPECT_EQ(t.InterestSaved(), 0.0);
  EXPECT_EQ(t.Loan().TermYears, 0);
}

}  // namespace
}  // namespace quill
