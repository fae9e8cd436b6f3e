#include "loanmath/amortization.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"
#include "loanmath/formulas.h"

namespace quill {
namespace {

using testing::LoanMathTest;

struct StepCase {
  const char* what;
  double rate;
  double payment;
  double balance;
  ScheduleRow expected;  // Payment, Interest, Principal, Balance, InterestToDate
};

TEST(AmortizeOnePaymentTest, RegularAndFinalPayments) {
  const StepCase cases[] = {
      // engine: payment 105.00, balance 100.00, interest 10.00 -> final payment 110.00
      {"final", 0.1, 105.00, 100.00, {110.00, 10.00, 100.00, 0.00, 60.00}},
      // engine: payment 99.99 against 100.00 is not final; 1.01 is left
      {"not final", 0.01, 99.99, 100.00, {99.99, 1.00, 98.99, 100.00 - 98.99, 51.00}},
      // a payment equal to the balance before interest is the final one
      {"equal", 0.01, 100.00, 100.00, {101.00, 1.00, 100.00, 0.00, 51.00}},
      // default loan, first payment: 95000 * 0.00875 = 831.25
      {"default", 0.00875, 869.01, 95000, {869.01, 831.25, 869.01 - 831.25, 95000 - 37.76, 881.25}},
      // engine: a balance of zero gives a row of zeros
      {"zero", 0.00875, 869.01, 0.00, {0.00, 0.00, 0.00, 0.00, 50.00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduleRow previous;
    previous.Payment = c.payment;
    previous.Balance = c.balance;
    previous.InterestToDate = 50.00;
    previous.Interest = 1e6;  // neither of these two is read
    previous.Principal = 1e6;
    ScheduleRow next;
    AmortizeOnePayment(c.rate, previous, next);
    EXPECT_DOUBLE_EQ(next.Payment, c.expected.Payment);
    EXPECT_DOUBLE_EQ(next.Interest, c.expected.Interest);
    EXPECT_DOUBLE_EQ(next.Principal, c.expected.Principal);
    EXPECT_NEAR(next.Balance, c.expected.Balance, 1e-9);
    EXPECT_DOUBLE_EQ(next.InterestToDate, c.expected.InterestToDate);
  }
}

TEST_F(LoanMathTest, StandardScheduleOfTheDefaultLoan) {
  loan.PeriodRate = 0;
  BuildPlain();
  EXPECT_EQ(loan.RegularPayment, 869.01);  // payment window, default loan
  EXPECT_EQ(loan.PeriodRate, 10.5 / 1200);
  ASSERT_EQ(t.size(), 360);
  // Row 1: interest 831.25 on 95000, principal 37.76. Row 2: 94962.24 * 0.00875 = 830.91996.
  EXPECT_DOUBLE_EQ(t[1].Interest, 831.25);
  EXPECT_DOUBLE_EQ(t[1].Principal, 37.76);
  EXPECT_DOUBLE_EQ(t[1].Balance, 94962.24);
  EXPECT_DOUBLE_EQ(t[2].Interest, 830.92);
  EXPECT_DOUBLE_EQ(t[2].Balance, 94924.15);
  EXPECT_DOUBLE_EQ(t[2].InterestToDate, 831.25 + 830.92);
  for (int n = 1; n < 360; ++n) {
    ASSERT_EQ(t[n].Payment, 869.01) << "payment " << n;
  }
  // The last payment is smaller: the balance before it plus its interest, leaving nothing.
  const ScheduleRow& last = t[360];
  EXPECT_LT(last.Payment, 869.01);
  EXPECT_DOUBLE_EQ(last.Payment, t[359].Balance + last.Interest);
  EXPECT_NEAR(last.Balance, 0.0, 1e-6);
  // Everything paid beyond the principal is interest.
  EXPECT_NEAR(t.TotalInterest(), SumOfPayments(360) - 95000, 1e-6);
  EXPECT_EQ(t.TotalInterest(), last.InterestToDate);
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);
  EXPECT_EQ(t.Loan().Principal, 95000);
  EXPECT_FALSE(t.IsArm());
}

TEST_F(LoanMathTest, AZeroLoanBuildsNoRows) {
  BuildPlain();  // a schedule built before
  loan.LoanAmount = 0;
  BuildPlain();
  EXPECT_EQ(t.size(), 0);  // engine: count 0, totals 0
  EXPECT_EQ(t.TotalInterest(), 0);
  EXPECT_EQ(t.TotalPaid(), 0);
  EXPECT_FALSE(t.Contains(1));  // nothing of the schedule before is left
  EXPECT_THROW(t[1], std::out_of_range);
  EXPECT_FALSE(t.NeverPaysOff());
  EXPECT_EQ(loan.PaymentCount, 0);
}

TEST_F(LoanMathTest, AZeroRateChargesNoInterest) {
  // engine: every interest 0.00, principal = payment, the last row pays what is left.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 0;
  loan.RegularPayment = *LoanPayment(1000, 0, 3);
  ASSERT_EQ(loan.RegularPayment, 333.34);
  BuildPlain();
  ASSERT_EQ(t.size(), 3);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(t[n].Interest, 0.0);
    EXPECT_EQ(t[n].Principal, t[n].Payment);
  }
  EXPECT_NEAR(t[3].Payment, 333.32, 1e-9);
  EXPECT_NEAR(t[3].Balance, 0.0, 1e-9);
  EXPECT_EQ(t.TotalInterest(), 0.0);
  EXPECT_EQ(t.TotalPaid(), 1000.0);
}

TEST_F(LoanMathTest, AResidueBelowHalfACentEndsTheSchedule) {
  // This loan's last subtraction leaves a positive residue of about 1e-13: it counts as paid
  // off, and no row of zeros follows payment 360.
  loan.LoanAmount = 112929.37;
  loan.RegularPayment = *LoanPayment(loan.LoanAmount, loan.PeriodRate, 360);
  BuildPlain();
  ASSERT_GT(t[t.size()].Balance, 0.0);
  EXPECT_EQ(t.size(), 360);
  EXPECT_GT(t[360].Payment, 0.005);
}

TEST_F(LoanMathTest, APaymentThatNeverPaysOffBuildsNoRows) {
  // 1000 at 12 % a year: 10.00 interest a month. A payment of 10.00 only just covers it and one
  // below it lets the balance grow: neither pays the loan off, so neither schedule has a row.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 12;
  for (const double payment : {10.00, 9.99, 0.0, -5.0}) {
    SCOPED_TRACE(payment);
    BuildPlain();  // a schedule built before
    const int countBefore = loan.PaymentCount;
    t = BuildStandardSchedule(loan, payment, 12);
    ApplyToCurrentLoan(t, loan);
    EXPECT_EQ(t.size(), 0);
    EXPECT_TRUE(t.NeverPaysOff());
    EXPECT_EQ(loan.PaymentCount, countBefore);  // a count it cannot compute is not stored
    EXPECT_EQ(t.TotalInterest(), 0.0);
    EXPECT_EQ(t.TotalPaid(), 0.0);
    t = BuildIncreasedSchedule(t, 2000, 2, 5, t.TotalInterest());
    EXPECT_EQ(t.size(), 0);
  }
  // A payment at least the balance pays it off at once, whatever the interest.
  t = BuildStandardSchedule(loan, 1000, 2400);
  EXPECT_EQ(t.size(), 1);
  EXPECT_EQ(t[1].Payment, 3000.0);  // the balance and 200 % of interest
}

TEST_F(LoanMathTest, APaymentJustAboveTheInterestStopsAtRow1024) {
  // 1000 at 12 % a year paying 10.0001: the balance falls by a hundredth of a cent a month at
  // first and would need some 1160 payments.
  loan.LoanAmount = 1000;
  t = BuildStandardSchedule(loan, 10.0001, 12);
  EXPECT_EQ(t.size(), 1024);
  EXPECT_GT(t[1024].Balance, 900.0);
  EXPECT_EQ(t.TotalInterest(), t[1024].InterestToDate);
}

TEST_F(LoanMathTest, IncreasedRangeAfterThePayoffChangesNothing) {
  BuildPlain();
  const Schedule plain = t;
  t = BuildIncreasedSchedule(t, 2000, 400, 500, t.TotalInterest());
  ASSERT_EQ(t.size(), 360);
  for (int n = 1; n <= 360; ++n) {
    ASSERT_EQ(t[n].Balance, plain[n].Balance) << "payment " << n;
  }
  EXPECT_EQ(t.TotalInterest(), plain.TotalInterest());
  EXPECT_EQ(t.InterestSaved(), 0.0);
}

TEST_F(LoanMathTest, IncreasedRangeEqualToTheRegularPaymentIsThePlainSchedule) {
  // increased payments: leaving the window at once builds the plain schedule again.
  BuildPlain();
  const Schedule plain = t;
  t = BuildIncreasedSchedule(t, loan.RegularPayment, 1, 360, t.TotalInterest());
  ASSERT_EQ(t.size(), 360);
  EXPECT_EQ(t.TotalInterest(), plain.TotalInterest());
  EXPECT_EQ(t[360].Payment, plain[360].Payment);
}

TEST_F(LoanMathTest, IncreasedPaymentsApplyExactlyInsideTheRange) {
  BuildPlain();
  const Schedule plain = t;
  // A calculator window's rate and loan since then do not enter the plain schedule's rows.
  loan.PeriodRate = 0.5;
  loan.YearlyRate = 7;
  loan.LoanAmount = 1;
  t = BuildIncreasedSchedule(t, 2000, 13, 24, t.TotalInterest());
  for (int n = 1; n <= 12; ++n) {
    ASSERT_EQ(t[n].Balance, plain[n].Balance) << "payment " << n;
  }
  for (int n = 13; n <= 24; ++n) {
    ASSERT_EQ(t[n].Payment, 2000.0) << "payment " << n;
  }
  EXPECT_EQ(t[25].Payment, 869.01);
  EXPECT_LT(t.size(), 360);
  EXPECT_NEAR(t.TotalInterest(), SumOfPayments(t.size()) - 95000, 1e-6);
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);
}

TEST_F(LoanMathTest, IncreasedPaymentThatPaysOffInsideTheRangeEndsThere) {
  // 1000.00 a month over the whole term ends the schedule well before payment 360.
  BuildPlain();
  t = BuildIncreasedSchedule(t, 1000, 1, 360, t.TotalInterest());
  const int count = t.size();
  EXPECT_LT(count, 300);
  for (int n = 1; n < count; ++n) {
    ASSERT_EQ(t[n].Payment, 1000.0) << "payment " << n;
  }
  EXPECT_LT(t[count].Payment, 1000.0);
  EXPECT_DOUBLE_EQ(t[count].Payment, t[count - 1].Balance + t[count].Interest);
  EXPECT_NEAR(t[count].Balance, 0.0, 1e-6);
  // A small loan paid off by the second increased payment of a long range.
  loan.LoanAmount = 3000;
  t = BuildStandardSchedule(loan, 100, loan.YearlyRate);
  t = BuildIncreasedSchedule(t, 2000, 1, 100, t.TotalInterest());
  EXPECT_EQ(t.size(), 2);
  EXPECT_DOUBLE_EQ(t[2].Payment, t[1].Balance + t[2].Interest);
}

TEST_F(LoanMathTest, SeedArmYearsRisesToTheCap) {
  // engine: first year 6, increase 2, cap 11 -> 6, 8, 10, 11, 11, ...
  arm.ArmInitialRate = 6;
  arm.ArmMaxIncrease = 2;
  arm.ArmRateCap = 11;
  arm.ArmFirstPayment = 700;
  std::vector<ArmYearEntry> years = SeedArmYears(arm, 30);
  ASSERT_EQ(years.size(), 30u);
  const double expected[] = {6, 8, 10, 11, 11, 11};
  for (int y = 1; y <= 6; ++y) {
    EXPECT_EQ(years[y - 1].Rate, expected[y - 1]) << "year " << y;
  }
  EXPECT_EQ(years[29].Rate, 11);
  EXPECT_EQ(years[0].Payment, 700);
  EXPECT_EQ(years[1].Payment, 0);  // left for the builder

  // A first-year rate above the cap stays in year 1; year 2 drops to the cap.
  arm.ArmInitialRate = 12;
  years = SeedArmYears(arm, 3);
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0].Rate, 12);
  EXPECT_EQ(years[1].Rate, 11);
  EXPECT_EQ(years[2].Rate, 11);

  years = SeedArmYears(arm, 100);  // as many years as the term has
  ASSERT_EQ(years.size(), 100u);
  EXPECT_EQ(years[84].Rate, 11);
  EXPECT_EQ(years[99].Rate, 11);
  EXPECT_EQ(SeedArmYears(arm, 0).size(), 1u);  // year 1 always
}

TEST_F(LoanMathTest, ArmScheduleRecomputesEveryYearsPayment) {
  loan.PeriodRate = 0.5;  // not this builder's
  BuildArm(30);
  EXPECT_EQ(t.size(), 360);
  EXPECT_EQ(loan.PeriodRate, 0.5);
  EXPECT_EQ(loan.PaymentCount, 360);
  EXPECT_TRUE(t.IsArm());
  EXPECT_EQ(t.ArmYears(), 30);
  // adjustable-rate window: 632.04 at 7 % for the first year.
  EXPECT_EQ(t.ArmYear(1).Payment, 632.04);
  EXPECT_EQ(t[1].Interest, RoundCents(95000 * (7.0 / 1200)));
  // Year 2 at 9 %: the level payment of the balance after year 1 over the 348 left.
  EXPECT_EQ(t.ArmYear(2).Rate, 9);
  EXPECT_EQ(t.ArmYear(2).Payment, *LoanPayment(t[12].Balance, 9.0 / 1200, 348));
  EXPECT_EQ(t[13].Payment, t.ArmYear(2).Payment);
  EXPECT_EQ(t[13].Interest, RoundCents(t[12].Balance * (9.0 / 1200)));
  EXPECT_NEAR(t[360].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.TotalInterest(), t[360].InterestToDate);
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);
}

TEST_F(LoanMathTest, ArmRebuildFromYearThreeKeepsItsPaymentAndTheRowsBefore) {
  BuildArm(30);
  // Mark rows 1 to 24 where the builder must not write (row 24's balance is its start).
  for (int n = 1; n <= 24; ++n) {
    t.RowAt(n).Payment = -1;
    t.RowAt(n).Principal = -1;
  }
  t.ArmYearAt(3).Payment = 1500;
  RebuildArmSchedule(t, 3, true);
  for (int n = 1; n <= 24; ++n) {
    ASSERT_EQ(t[n].Payment, -1) << "row " << n;
    ASSERT_EQ(t[n].Principal, -1) << "row " << n;
  }
  EXPECT_EQ(t.ArmYear(3).Payment, 1500);
  EXPECT_EQ(t[25].Payment, 1500);
  EXPECT_EQ(t[25].Interest, RoundCents(t[24].Balance * PeriodRateFor(t.ArmYear(3).Rate, 12)));
  EXPECT_EQ(t[36].Payment, 1500);
  EXPECT_EQ(t.ArmYear(4).Payment,
            *LoanPayment(t[36].Balance, PeriodRateFor(t.ArmYear(4).Rate, 12), 324));
  EXPECT_EQ(t[37].Payment, t.ArmYear(4).Payment);
  EXPECT_EQ(t.size(), 360);
}

TEST_F(LoanMathTest, ArmScheduleRunsTheFullTermAfterAnEarlyPayoff) {
  BuildArm(30);
  t.ArmYearAt(5).Payment = 200000;  // typed for year 5: pays the loan off in its first payment
  RebuildArmSchedule(t, 5, true);
  EXPECT_EQ(t.size(), 360);  // engine: exactly 360 rows for 30 years
  EXPECT_DOUBLE_EQ(t[49].Payment, t[48].Balance + t[49].Interest);
  for (int n = 50; n <= 360; ++n) {
    ASSERT_NEAR(t[n].Payment, 0.0, 1e-9) << "row " << n;
    ASSERT_EQ(t[n].Interest, 0.0) << "row " << n;
    ASSERT_NEAR(t[n].Balance, 0.0, 1e-9) << "row " << n;
  }
  for (int y = 6; y <= 30; ++y) {
    ASSERT_EQ(t.ArmYear(y).Payment, 0.0) << "year " << y;
  }
  EXPECT_EQ(t.TotalInterest(), t[49].InterestToDate);
}

TEST_F(LoanMathTest, ArmStartYearAfterTheTermOnlySetsCountAndTotals) {
  BuildArm(30);
  t.RowAt(360).InterestToDate = 1234.5;
  RebuildArmSchedule(t, 31, false);
  EXPECT_EQ(t[360].InterestToDate, 1234.5);
  EXPECT_EQ(t.size(), 360);
  EXPECT_EQ(t.TotalInterest(), 1234.5);
  EXPECT_EQ(t.TotalPaid(), 1234.5 + 95000);
  EXPECT_TRUE(t.IsArm());
}

TEST_F(LoanMathTest, ArmTermStopsAtTheRowLimit) {
  BuildArm(85);
  EXPECT_EQ(t.size(), 1020);  // 12 x 85 rows fit the screens' limit
  BuildArm(90);
  EXPECT_EQ(t.size(), 1024);  // the screens' limit: the screen refuses such a term first
  EXPECT_EQ(loan.PaymentCount, 1024);
  t = BuildArmSchedule(arm, 12, 90, kCommandLineScheduleRows);
  EXPECT_EQ(t.size(), 1080);
  EXPECT_NEAR(t[1080].Balance, 0.0, 1e-6);
  BuildArm(0);
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(t.TotalInterest(), 0.0);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

struct CountCase {
  const char* what;
  double principal;
  double payment;
  double rate;
  int expected;  // 0: no count
};

// The number of payments is the number of rows the schedule with that payment has, the last one
// smaller; payments just above and just below a whole count land on either side of it.
TEST(NumberOfPaymentsTest, CountsTheRowsOfTheScheduleWithThatPayment) {
  const double monthly7 = 7.0 / 1200;
  const double monthly10_5 = 10.5 / 1200;
  const CountCase cases[] = {
      {"default loan", 95000, 869.01, monthly10_5, 360},
      {"exact 359.998", 100000, 914.74, monthly10_5, 360},
      {"8000 at 7 %: 64 leave 11.00 owing", 8000, 150.00, monthly7, 65},
      {"the 359-payment payment", 95000, *LoanPayment(95000, monthly10_5, 359), monthly10_5, 359},
      {"a cent below it", 95000, *LoanPayment(95000, monthly10_5, 359) - 0.01, monthly10_5, 360},
      {"zero rate, whole", 1000, 100.00, 0, 10},
      {"zero rate, a cent below", 1000, 99.99, 0, 11},
      {"zero rate, a cent above", 1000, 100.01, 0, 10},
      {"zero rate, 333.33", 100000, 300, 0, 334},
      {"zero rate, 2.5", 1000, 400, 0, 3},
      {"negative rate charges nothing", 95000, 869.01, -1.0 / 1200, 110},
      {"interest not covered", 100000, 800.00, monthly10_5, 0},
      {"exactly the interest", 100000, 875.00, monthly10_5, 0},
      {"no payment", 100000, 0, monthly10_5, 0},
      {"no payment, no rate", 100000, 0, 0, 0},
      {"negative payment", 1000, -10, 0, 0},
      {"the largest count there is", 32767, 1, 0, 32767},
      {"more than a count holds", 32767.5, 1, 0, 0},
      {"far beyond", 1e9, 1, 0, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<int> count = NumberOfPayments(c.principal, c.payment, c.rate);
    EXPECT_EQ(count.value_or(0), c.expected);
    EXPECT_EQ(count.has_value(), c.expected > 0);
    if (count && c.rate >= 0) {
      // The schedule with that payment has exactly that many rows.
      FixedLoan loan{c.principal, c.rate * 1200, 0, 12, 0, 0, c.payment};
      const Schedule s = BuildStandardSchedule(loan, c.payment, c.rate * 1200, kMaxPaymentCount);
      EXPECT_EQ(s.size(), *count);
    }
  }
  // 8000 at 7 % and 150.00: 64 payments leave 11.00 owing, the 65th pays 11.06.
  const FixedLoan loan{8000, 7, 0, 12, 0, 0, 150};
  const Schedule s = BuildStandardSchedule(loan, 150, 7);
  ASSERT_EQ(s.size(), 65);
  EXPECT_NEAR(s[64].Balance, 11.00, 0.005);
  EXPECT_NEAR(s[65].Payment, 11.06, 1e-9);
  // A limit: more rows than it allows is no count.
  EXPECT_EQ(NumberOfPayments(1000, 99.99, 0, 10), std::nullopt);
  EXPECT_EQ(NumberOfPayments(1000, 100.00, 0, 10), 10);
}

}  // namespace
}  // namespace quill
