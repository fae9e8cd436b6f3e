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
    plain = std::make_unique<ScheduleTables>(t);
  }
  std::unique_ptr<ScheduleTables> plain;
  SavingsAccount savings;
};

TEST_F(SavingsTest, NoSavingsLeaveTheScheduleUnchanged) {
  // savings payoff: MonthlySavings 0 -> every entry 0.00, nothing saved, no interest earned.
  savings.SavingsRate = 5;
  t.SavingsTable[1].ToSavings = 9;
  BuildSavingsSchedule(loan, savings, t);
  EXPECT_EQ(loan.PaymentCount, 360);
  for (int n = 1; n <= 360; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(t.SavingsTable[n].ToSavings, 0.0);
    ASSERT_EQ(t.SavingsTable[n].SavingsBalance, 0.0);
    ASSERT_EQ(t.Schedule[n].Balance, plain->Schedule[n].Balance);
  }
  EXPECT_EQ(t.InterestSaved, 0.0);
  EXPECT_EQ(savings.SavingsInterest, 0.0);
  EXPECT_EQ(savings.SavingsPeriodRate, 5.0 / 1200);
  EXPECT_EQ(t.ScheduleTotalInterest, plain->ScheduleTotalInterest);
  EXPECT_EQ(t.ScheduleTotalPaid, plain->ScheduleTotalInterest + 95000);
}

TEST_F(SavingsTest, SavingsEarnInterestBeforeTheDeposit) {
  // 12 % a year is 1 % a payment: 100, then 100 * 1.01 + 100 = 201, then 201 * 1.01 + 100.
  savings.MonthlySavings = 100;
  savings.SavingsRate = 12;
  BuildSavingsSchedule(loan, savings, t);
  EXPECT_EQ(t.SavingsTable[1].ToSavings, 100.0);
  EXPECT_DOUBLE_EQ(t.SavingsTable[1].SavingsBalance, 100.0);
  EXPECT_DOUBLE_EQ(t.SavingsTable[2].SavingsBalance, 201.0);
  EXPECT_DOUBLE_EQ(t.SavingsTable[3].SavingsBalance, 303.01);
  ASSERT_LT(loan.PaymentCount, 360);  // the account catches up with the loan
  // The interest earned is what the balances grew by beyond the deposits.
  const int count = loan.PaymentCount;
  const double paidFromSavings = t.Schedule[count - 1].Balance;
  EXPECT_NEAR(savings.SavingsInterest,
              t.SavingsTable[count].SavingsBalance + paidFromSavings - 100.0 * count, 1e-6);
}

TEST_F(SavingsTest, ZeroRatePaysOffAtTheFirstCoveredBalance) {
  // savings payoff at rate 0: payment k + 1 pays off for the first k where k x deposit reaches
  // the balance after payment k.
  savings.MonthlySavings = 500;
  savings.SavingsRate = 0;
  int k = 1;
  while (k * 500.0 < plain->Schedule[k].Balance) {
    ++k;
  }
  BuildSavingsSchedule(loan, savings, t);
  ASSERT_EQ(loan.PaymentCount, k + 1);
  const ScheduleRow& payoff = t.Schedule[k + 1];
  const double owed = plain->Schedule[k].Balance;
  EXPECT_EQ(payoff.Interest, RoundCents(owed * (10.5 / 1200)));
  EXPECT_DOUBLE_EQ(payoff.Payment, owed + payoff.Interest);
  EXPECT_NEAR(payoff.Balance, 0.0, 1e-6);
  // The payoff payment's savings balance: what is left after paying, plus one more deposit.
  EXPECT_NEAR(t.SavingsTable[k + 1].SavingsBalance, k * 500.0 - owed + 500.0, 1e-6);
  EXPECT_EQ(t.SavingsTable[k + 1].ToSavings, 500.0);
  EXPECT_EQ(loan.PeriodRate, 10.5 / 1200);
  EXPECT_EQ(t.ScheduleTotalInterest, payoff.InterestToDate);
  EXPECT_EQ(t.InterestSaved, plain->ScheduleTotalInterest - t.ScheduleTotalInterest);
  EXPECT_GT(t.InterestSaved, 0);
  for (int n = 1; n <= k; ++n) {
    ASSERT_EQ(t.Schedule[n].Balance, plain->Schedule[n].Balance) << "payment " << n;
  }
}

TEST_F(SavingsTest, AdjustableRatePayoffUsesTheRateOfItsYear) {
  SeedArmYears(arm, 30, t);
  BuildArmSchedule(loan, arm, t);
  const double armInterest = t.ScheduleTotalInterest;
  // The rows come from the table; the current loan amount only starts the loop and enters the
  // total paid, so a different one shows there alone.
  loan.LoanAmount = 90000;
  // 8000 a payment at rate 0 covers the balance after payment 12, not the one after 11: the
  // payoff is payment 13, the first of year 2 (9 %).
  savings.MonthlySavings = 8000;
  ASSERT_LT(11 * 8000.0, t.Schedule[11].Balance);
  ASSERT_GE(12 * 8000.0, t.Schedule[12].Balance);
  BuildSavingsSchedule(loan, savings, t);
  ASSERT_EQ(loan.PaymentCount, 13);
  EXPECT_EQ(loan.PeriodRate, PeriodRateFor(9, 12));
  EXPECT_EQ(t.Schedule[13].Interest, RoundCents(t.Schedule[12].Balance * PeriodRateFor(9, 12)));
  EXPECT_NEAR(t.Schedule[13].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.ScheduleTotalPaid, t.ScheduleTotalInterest + 90000);
  EXPECT_EQ(t.InterestSaved, armInterest - t.ScheduleTotalInterest);
}

TEST_F(SavingsTest, NoLoanAmountStartsNoLoop) {
  loan.LoanAmount = 0;
  savings.MonthlySavings = 100;
  BuildSavingsSchedule(loan, savings, t);
  EXPECT_EQ(loan.PaymentCount, 0);
  EXPECT_EQ(t.ScheduleTotalInterest, 0.0);
  EXPECT_EQ(t.ScheduleTotalPaid, 0.0);
}

TEST_F(SavingsTest, APayoffNeverGoesPastRow1024) {
  // 1000 at 12 % paying only the interest, 1024 rows with the balance still 1000 (no builder
  // makes such a schedule, but the table may hold one as long as it has rows).
  loan.LoanAmount = 1000;
  loan.YearlyRate = 12;
  const auto interestOnly = [this] {
    t.Loan = ScheduleLoan{1000, 10, 12, 0.01, 12, 85};
    for (int n = 1; n <= kMaxScheduleRows; ++n) {
      t.Schedule[n] = ScheduleRow{10, 10, 0, 1000, 10.0 * n};
    }
    FinishSchedule(t, kMaxScheduleRows);
  };
  interestOnly();
  // 0.977 a payment reaches 1000 only with payment 1024, whose payoff row would be 1025.
  savings.MonthlySavings = 0.977;
  BuildSavingsSchedule(loan, savings, t);
  EXPECT_EQ(t.ScheduleRows, 1024);
  EXPECT_EQ(loan.PaymentCount, 1024);
  EXPECT_EQ(t.Schedule[1024].Balance, 1000.0);
  // 1.00 a payment reaches it with payment 1000: paid off with payment 1001.
  interestOnly();
  savings.MonthlySavings = 1.00;
  BuildSavingsSchedule(loan, savings, t);
  EXPECT_EQ(t.ScheduleRows, 1001);
  EXPECT_DOUBLE_EQ(t.Schedule[1001].Payment, 1010.0);
}

}  // namespace
}  // namespace quill
