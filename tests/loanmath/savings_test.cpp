#include "loanmath/savings.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "loanmath/formulas.h"

namespace quill {
namespace {

class SavingsTest : public testing::LoanMathTest {
 protected:
  void SetUp() override {
    BuildPlain();
    ASSERT_EQ(loan.PaymentCount, 360);
    plain = t;
  }
  Schedule plain;
};

TEST_F(SavingsTest, NoSavingsLeaveTheScheduleUnchanged) {
  // savings payoff: MonthlySavings 0 -> every entry 0.00, nothing saved, no interest earned.
  savings.SavingsRate = 5;
  BuildSavings();
  EXPECT_EQ(loan.PaymentCount, 360);
  for (int n = 1; n <= 360; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(t.Savings(n).ToSavings, 0.0);
    ASSERT_EQ(t.Savings(n).SavingsBalance, 0.0);
    ASSERT_EQ(t[n].Balance, plain[n].Balance);
  }
  EXPECT_EQ(t.InterestSaved(), 0.0);
  EXPECT_EQ(t.SavingsInterest(), 0.0);
  EXPECT_EQ(t.SavingsPeriodRate(), 5.0 / 1200);
  EXPECT_EQ(t.TotalInterest(), plain.TotalInterest());
  EXPECT_EQ(t.TotalPaid(), plain.TotalInterest() + 95000);
}

TEST_F(SavingsTest, SavingsEarnInterestBeforeTheDeposit) {
  // 12 % a year is 1 % a payment: 100, then 100 * 1.01 + 100 = 201, then 201 * 1.01 + 100.
  savings.MonthlySavings = 100;
  savings.SavingsRate = 12;
  BuildSavings();
  EXPECT_EQ(t.Savings(1).ToSavings, 100.0);
  EXPECT_DOUBLE_EQ(t.Savings(1).SavingsBalance, 100.0);
  EXPECT_DOUBLE_EQ(t.Savings(2).SavingsBalance, 201.0);
  EXPECT_DOUBLE_EQ(t.Savings(3).SavingsBalance, 303.01);
  ASSERT_LT(loan.PaymentCount, 360);  // the account catches up with the loan
  // The interest earned is what the balances grew by beyond the deposits.
  const int count = loan.PaymentCount;
  const double paidFromSavings = t[count - 1].Balance;
  EXPECT_NEAR(t.SavingsInterest(),
              t.Savings(count).SavingsBalance + paidFromSavings - 100.0 * count, 1e-6);
}

TEST_F(SavingsTest, ZeroRatePaysOffAtTheFirstCoveredBalance) {
  // savings payoff at rate 0: payment k + 1 pays off for the first k where k x deposit reaches
  // the balance after payment k.
  savings.MonthlySavings = 500;
  savings.SavingsRate = 0;
  int k = 1;
  while (k * 500.0 < plain[k].Balance) {
    ++k;
  }
  BuildSavings();
  ASSERT_EQ(loan.PaymentCount, k + 1);
  const ScheduleRow& payoff = t[k + 1];
  const double owed = plain[k].Balance;
  EXPECT_EQ(payoff.Interest, RoundCents(owed * (10.5 / 1200)));
  EXPECT_DOUBLE_EQ(payoff.Payment, owed + payoff.Interest);
  EXPECT_NEAR(payoff.Balance, 0.0, 1e-6);
  // The payoff payment's savings balance: what is left after paying, plus one more deposit.
  EXPECT_NEAR(t.Savings(k + 1).SavingsBalance, k * 500.0 - owed + 500.0, 1e-6);
  EXPECT_EQ(t.Savings(k + 1).ToSavings, 500.0);
  EXPECT_EQ(loan.PeriodRate, 10.5 / 1200);
  EXPECT_EQ(t.TotalInterest(), payoff.InterestToDate);
  EXPECT_EQ(t.InterestSaved(), plain.TotalInterest() - t.TotalInterest());
  EXPECT_GT(t.InterestSaved(), 0);
  for (int n = 1; n <= k; ++n) {
    ASSERT_EQ(t[n].Balance, plain[n].Balance) << "payment " << n;
  }
}

TEST_F(SavingsTest, AdjustableRatePayoffUsesTheRateOfItsYear) {
  BuildArm(30);
  const double armInterest = t.TotalInterest();
  // The rows come from the adjustable-rate schedule; the current loan amount only starts the
  // loop, so a different one shows nowhere: the total paid is that of the rows' own principal.
  loan.LoanAmount = 90000;
  // 8000 a payment at rate 0 covers the balance after payment 12, not the one after 11: the
  // payoff is payment 13, the first of year 2 (9 %).
  savings.MonthlySavings = 8000;
  ASSERT_LT(11 * 8000.0, t[11].Balance);
  ASSERT_GE(12 * 8000.0, t[12].Balance);
  BuildSavings();
  ASSERT_EQ(loan.PaymentCount, 13);
  EXPECT_EQ(loan.PeriodRate, PeriodRateFor(9, 12));
  EXPECT_EQ(t[13].Interest, RoundCents(t[12].Balance * PeriodRateFor(9, 12)));
  EXPECT_NEAR(t[13].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);
  EXPECT_EQ(t.InterestSaved(), armInterest - t.TotalInterest());
}

TEST_F(SavingsTest, NoLoanAmountStartsNoLoop) {
  loan.LoanAmount = 0;
  savings.MonthlySavings = 100;
  BuildSavings();
  EXPECT_EQ(loan.PaymentCount, 0);
  EXPECT_EQ(t.TotalInterest(), 0.0);
  EXPECT_EQ(t.TotalPaid(), 0.0);
}

TEST_F(SavingsTest, APayoffNeverGoesPastRow1024) {
  // 1000 at 12 % paying only the interest, 1024 rows with the balance still 1000 (no builder
  // makes such a schedule, but the table may hold one as long as it has rows).
  loan.LoanAmount = 1000;
  loan.YearlyRate = 12;
  const auto interestOnly = [this] {
    t = Schedule(ScheduleLoan{1000, 10, 12, 0.01, 12, 85});
    for (int n = 1; n <= kMaxScheduleRows; ++n) {
      t.Append(ScheduleRow{10, 10, 0, 1000, 10.0 * n});
    }
  };
  interestOnly();
  // 0.977 a payment reaches 1000 only with payment 1024, whose payoff row would be 1025.
  savings.MonthlySavings = 0.977;
  BuildSavings();
  EXPECT_EQ(t.size(), 1024);
  EXPECT_EQ(loan.PaymentCount, 1024);
  EXPECT_EQ(t[1024].Balance, 1000.0);
  // 1.00 a payment reaches it with payment 1000: paid off with payment 1001.
  interestOnly();
  savings.MonthlySavings = 1.00;
  BuildSavings();
  EXPECT_EQ(t.size(), 1001);
  EXPECT_DOUBLE_EQ(t[1001].Payment, 1010.0);
}

}  // namespace
}  // namespace quill
