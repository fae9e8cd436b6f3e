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
  t.ScheduleIsArm = true;
  loan.PeriodRate = 0;
  BuildPlain();
  EXPECT_EQ(loan.RegularPayment, 869.01);  // payment window, default loan
  EXPECT_EQ(loan.PeriodRate, 10.5 / 1200);
  ASSERT_EQ(t.ScheduleRows, 360);
  // Row 1: interest 831.25 on 95000, principal 37.76. Row 2: 94962.24 * 0.00875 = 830.91996.
  EXPECT_DOUBLE_EQ(t.Schedule[1].Interest, 831.25);
  EXPECT_DOUBLE_EQ(t.Schedule[1].Principal, 37.76);
  EXPECT_DOUBLE_EQ(t.Schedule[1].Balance, 94962.24);
  EXPECT_DOUBLE_EQ(t.Schedule[2].Interest, 830.92);
  EXPECT_DOUBLE_EQ(t.Schedule[2].Balance, 94924.15);
  EXPECT_DOUBLE_EQ(t.Schedule[2].InterestToDate, 831.25 + 830.92);
  for (int n = 1; n < 360; ++n) {
    ASSERT_EQ(t.Schedule[n].Payment, 869.01) << "payment " << n;
  }
  // The last payment is smaller: the balance before it plus its interest, leaving nothing.
  const ScheduleRow& last = t.Schedule[360];
  EXPECT_LT(last.Payment, 869.01);
  EXPECT_DOUBLE_EQ(last.Payment, t.Schedule[359].Balance + last.Interest);
  EXPECT_NEAR(last.Balance, 0.0, 1e-6);
  // Everything paid beyond the principal is interest.
  EXPECT_NEAR(t.ScheduleTotalInterest, SumOfPayments(360) - 95000, 1e-6);
  EXPECT_EQ(t.ScheduleTotalInterest, last.InterestToDate);
  EXPECT_EQ(t.ScheduleTotalPaid, t.ScheduleTotalInterest + 95000);
  EXPECT_TRUE(t.ScheduleBuilt);
  EXPECT_FALSE(t.ScheduleIsArm);
}

TEST_F(LoanMathTest, AZeroLoanBuildsNoRows) {
  t.Schedule[1].Payment = 123.45;  // left from an earlier build
  loan.LoanAmount = 0;
  BuildPlain();
  EXPECT_EQ(t.ScheduleRows, 0);  // engine: count 0, totals 0
  EXPECT_EQ(t.ScheduleTotalInterest, 0);
  EXPECT_EQ(t.ScheduleTotalPaid, 0);
  EXPECT_EQ(t.Schedule[1].Payment, 123.45);
  EXPECT_TRUE(t.ScheduleBuilt);
}

TEST_F(LoanMathTest, AZeroRateChargesNoInterest) {
  // engine: every interest 0.00, principal = payment, the last row pays what is left.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 0;
  loan.RegularPayment = *LoanPayment(1000, 0, 3);
  ASSERT_EQ(loan.RegularPayment, 333.34);
  BuildPlain();
  ASSERT_EQ(t.ScheduleRows, 3);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(t.Schedule[n].Interest, 0.0);
    EXPECT_EQ(t.Schedule[n].Principal, t.Schedule[n].Payment);
  }
  EXPECT_NEAR(t.Schedule[3].Payment, 333.32, 1e-9);
  EXPECT_NEAR(t.Schedule[3].Balance, 0.0, 1e-9);
  EXPECT_EQ(t.ScheduleTotalInterest, 0.0);
  EXPECT_EQ(t.ScheduleTotalPaid, 1000.0);
}

TEST_F(LoanMathTest, AResidueBelowHalfACentEndsTheSchedule) {
  // This loan's last subtraction leaves a positive residue of about 1e-13: it counts as paid
  // off, and no row of zeros follows payment 360.
  loan.LoanAmount = 112929.37;
  loan.RegularPayment = *LoanPayment(loan.LoanAmount, loan.PeriodRate, 360);
  BuildPlain();
  ASSERT_GT(t.Schedule[t.ScheduleRows].Balance, 0.0);
  EXPECT_EQ(t.ScheduleRows, 360);
  EXPECT_GT(t.Schedule[360].Payment, 0.005);
}

TEST_F(LoanMathTest, APaymentThatNeverPaysOffBuildsNoRows) {
  // 1000 at 12 % a year: 10.00 interest a month. A payment of 10.00 only just covers it and one
  // below it lets the balance grow: neither pays the loan off, so neither schedule has a row.
  loan.LoanAmount = 1000;
  loan.YearlyRate = 12;
  for (const double payment : {10.00, 9.99, 0.0, -5.0}) {
    SCOPED_TRACE(payment);
    BuildPlain();  // a schedule in the table before
    BuildStandardSchedule(loan, t, payment, 12);
    EXPECT_EQ(t.ScheduleRows, 0);
    EXPECT_EQ(loan.PaymentCount, 0);
    EXPECT_EQ(t.ScheduleTotalInterest, 0.0);
    EXPECT_EQ(t.ScheduleTotalPaid, 0.0);
    EXPECT_TRUE(t.ScheduleBuilt);
    BuildIncreasedSchedule(t, 2000, 2, 5);
    EXPECT_EQ(t.ScheduleRows, 0);
  }
  // A payment at least the balance pays it off at once, whatever the interest.
  BuildStandardSchedule(loan, t, 1000, 2400);
  EXPECT_EQ(t.ScheduleRows, 1);
  EXPECT_EQ(t.Schedule[1].Payment, 3000.0);  // the balance and 200 % of interest
}

TEST_F(LoanMathTest, APaymentJustAboveTheInterestStopsAtRow1024) {
  // 1000 at 12 % a year paying 10.0001: the balance falls by a hundredth of a cent a month at
  // first and would need some 1160 payments.
  loan.LoanAmount = 1000;
  BuildStandardSchedule(loan, t, 10.0001, 12);
  EXPECT_EQ(t.ScheduleRows, 1024);
  EXPECT_GT(t.Schedule[1024].Balance, 900.0);
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[1024].InterestToDate);
}

TEST_F(LoanMathTest, IncreasedRangeAfterThePayoffChangesNothing) {
  BuildPlain();
  const auto plain = std::make_unique<ScheduleTables>(t);
  t.ScheduleIsArm = true;  // left as it is by this builder
  BuildIncreasedSchedule(t, 2000, 400, 500);
  ASSERT_EQ(t.ScheduleRows, 360);
  for (int n = 1; n <= 360; ++n) {
    ASSERT_EQ(t.Schedule[n].Balance, plain->Schedule[n].Balance) << "payment " << n;
  }
  EXPECT_EQ(t.ScheduleTotalInterest, plain->ScheduleTotalInterest);
  EXPECT_TRUE(t.ScheduleIsArm);
}

TEST_F(LoanMathTest, IncreasedRangeEqualToTheRegularPaymentIsThePlainSchedule) {
  // increased payments: leaving the window at once builds the plain schedule again.
  BuildPlain();
  const auto plain = std::make_unique<ScheduleTables>(t);
  BuildIncreasedSchedule(t, loan.RegularPayment, 1, 360);
  ASSERT_EQ(t.ScheduleRows, 360);
  EXPECT_EQ(t.ScheduleTotalInterest, plain->ScheduleTotalInterest);
  EXPECT_EQ(t.Schedule[360].Payment, plain->Schedule[360].Payment);
}

TEST_F(LoanMathTest, IncreasedPaymentsApplyExactlyInsideTheRange) {
  BuildPlain();
  const auto plain = std::make_unique<ScheduleTables>(t);
  // A calculator window's rate and loan since then do not enter the plain schedule's rows.
  loan.PeriodRate = 0.5;
  loan.YearlyRate = 7;
  loan.LoanAmount = 1;
  BuildIncreasedSchedule(t, 2000, 13, 24);
  for (int n = 1; n <= 12; ++n) {
    ASSERT_EQ(t.Schedule[n].Balance, plain->Schedule[n].Balance) << "payment " << n;
  }
  for (int n = 13; n <= 24; ++n) {
    ASSERT_EQ(t.Schedule[n].Payment, 2000.0) << "payment " << n;
  }
  EXPECT_EQ(t.Schedule[25].Payment, 869.01);
  EXPECT_LT(t.ScheduleRows, 360);
  EXPECT_NEAR(t.ScheduleTotalInterest, SumOfPayments(t.ScheduleRows) - 95000, 1e-6);
  EXPECT_EQ(t.ScheduleTotalPaid, t.ScheduleTotalInterest + 95000);
}

TEST_F(LoanMathTest, IncreasedPaymentThatPaysOffInsideTheRangeEndsThere) {
  // 1000.00 a month over the whole term ends the schedule well before payment 360.
  BuildPlain();
  BuildIncreasedSchedule(t, 1000, 1, 360);
  const int count = t.ScheduleRows;
  EXPECT_LT(count, 300);
  for (int n = 1; n < count; ++n) {
    ASSERT_EQ(t.Schedule[n].Payment, 1000.0) << "payment " << n;
  }
  EXPECT_LT(t.Schedule[count].Payment, 1000.0);
  EXPECT_DOUBLE_EQ(t.Schedule[count].Payment,
                   t.Schedule[count - 1].Balance + t.Schedule[count].Interest);
  EXPECT_NEAR(t.Schedule[count].Balance, 0.0, 1e-6);
  // A small loan paid off by the second increased payment of a long range.
  loan.LoanAmount = 3000;
  BuildStandardSchedule(loan, t, 100, loan.YearlyRate);
  BuildIncreasedSchedule(t, 2000, 1, 100);
  EXPECT_EQ(t.ScheduleRows, 2);
  EXPECT_DOUBLE_EQ(t.Schedule[2].Payment, t.Schedule[1].Balance + t.Schedule[2].Interest);
}

TEST_F(LoanMathTest, SeedArmYearsRisesToTheCap) {
  // engine: first year 6, increase 2, cap 11 -> 6, 8, 10, 11, 11, ...
  arm.ArmInitialRate = 6;
  arm.ArmMaxIncrease = 2;
  arm.ArmRateCap = 11;
  arm.ArmFirstPayment = 700;
  t.ArmYear[2].Payment = 42;
  SeedArmYears(arm, 30, t);
  const double expected[] = {6, 8, 10, 11, 11, 11};
  for (int y = 1; y <= 6; ++y) {
    EXPECT_EQ(t.ArmYear[y].Rate, expected[y - 1]) << "year " << y;
  }
  EXPECT_EQ(t.ArmYear[30].Rate, 11);
  EXPECT_EQ(t.ArmYear[1].Payment, 700);
  EXPECT_EQ(t.ArmYear[2].Payment, 42);  // left for the builder

  // A first-year rate above the cap stays in year 1; year 2 drops to the cap.
  arm.ArmInitialRate = 12;
  SeedArmYears(arm, 3, t);
  EXPECT_EQ(t.ArmYear[1].Rate, 12);
  EXPECT_EQ(t.ArmYear[2].Rate, 11);
  EXPECT_EQ(t.ArmYear[3].Rate, 11);

  SeedArmYears(arm, 100, t);  // beyond the table's 85 years: no year outside it is touched
  EXPECT_EQ(t.ArmYear[85].Rate, 11);
}

TEST_F(LoanMathTest, ArmScheduleRecomputesEveryYearsPayment) {
  SeedArmYears(arm, 30, t);
  loan.PeriodRate = 0.5;  // not this builder's
  BuildArmSchedule(loan, arm, t);
  EXPECT_EQ(t.ScheduleRows, 360);
  EXPECT_EQ(loan.PeriodRate, 0.5);
  EXPECT_TRUE(t.ScheduleIsArm);
  EXPECT_TRUE(t.ScheduleBuilt);
  // adjustable-rate window: 632.04 at 7 % for the first year.
  EXPECT_EQ(t.ArmYear[1].Payment, 632.04);
  EXPECT_EQ(t.Schedule[1].Interest, RoundCents(95000 * (7.0 / 1200)));
  // Year 2 at 9 %: the level payment of the balance after year 1 over the 348 left.
  EXPECT_EQ(t.ArmYear[2].Rate, 9);
  EXPECT_EQ(t.ArmYear[2].Payment, *LoanPayment(t.Schedule[12].Balance, 9.0 / 1200, 348));
  EXPECT_EQ(t.Schedule[13].Payment, t.ArmYear[2].Payment);
  EXPECT_EQ(t.Schedule[13].Interest, RoundCents(t.Schedule[12].Balance * (9.0 / 1200)));
  EXPECT_NEAR(t.Schedule[360].Balance, 0.0, 1e-6);
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[360].InterestToDate);
  EXPECT_EQ(t.ScheduleTotalPaid, t.ScheduleTotalInterest + 95000);
}

TEST_F(LoanMathTest, ArmRebuildFromYearThreeKeepsItsPaymentAndTheRowsBefore) {
  SeedArmYears(arm, 30, t);
  BuildArmSchedule(loan, arm, t);
  // Mark rows 1 to 24 where the builder must not write (row 24's balance is its start).
  for (int n = 1; n <= 24; ++n) {
    t.Schedule[n].Payment = -1;
    t.Schedule[n].Principal = -1;
  }
  t.ArmYear[3].Payment = 1500;
  RebuildArmSchedule(t, 3, true);
  for (int n = 1; n <= 24; ++n) {
    ASSERT_EQ(t.Schedule[n].Payment, -1) << "row " << n;
    ASSERT_EQ(t.Schedule[n].Principal, -1) << "row " << n;
  }
  EXPECT_EQ(t.ArmYear[3].Payment, 1500);
  EXPECT_EQ(t.Schedule[25].Payment, 1500);
  EXPECT_EQ(t.Schedule[25].Interest,
            RoundCents(t.Schedule[24].Balance * PeriodRateFor(t.ArmYear[3].Rate, 12)));
  EXPECT_EQ(t.Schedule[36].Payment, 1500);
  EXPECT_EQ(t.ArmYear[4].Payment,
            *LoanPayment(t.Schedule[36].Balance, PeriodRateFor(t.ArmYear[4].Rate, 12), 324));
  EXPECT_EQ(t.Schedule[37].Payment, t.ArmYear[4].Payment);
  EXPECT_EQ(t.ScheduleRows, 360);
}

TEST_F(LoanMathTest, ArmScheduleRunsTheFullTermAfterAnEarlyPayoff) {
  SeedArmYears(arm, 30, t);
  BuildArmSchedule(loan, arm, t);
  t.ArmYear[5].Payment = 200000;  // typed for year 5: pays the loan off in its first payment
  RebuildArmSchedule(t, 5, true);
  EXPECT_EQ(t.ScheduleRows, 360);  // engine: exactly 360 rows for 30 years
  EXPECT_DOUBLE_EQ(t.Schedule[49].Payment, t.Schedule[48].Balance + t.Schedule[49].Interest);
  for (int n = 50; n <= 360; ++n) {
    ASSERT_NEAR(t.Schedule[n].Payment, 0.0, 1e-9) << "row " << n;
    ASSERT_EQ(t.Schedule[n].Interest, 0.0) << "row " << n;
    ASSERT_NEAR(t.Schedule[n].Balance, 0.0, 1e-9) << "row " << n;
  }
  for (int y = 6; y <= 30; ++y) {
    ASSERT_EQ(t.ArmYear[y].Payment, 0.0) << "year " << y;
  }
  EXPECT_EQ(t.ScheduleTotalInterest, t.Schedule[49].InterestToDate);
}

TEST_F(LoanMathTest, ArmStartYearAfterTheTermOnlySetsCountAndTotals) {
  SeedArmYears(arm, 30, t);
  BuildArmSchedule(loan, arm, t);
  t.Schedule[360].InterestToDate = 1234.5;
  t.ScheduleIsArm = false;
  RebuildArmSchedule(t, 31, false);
  EXPECT_EQ(t.Schedule[360].InterestToDate, 1234.5);
  EXPECT_EQ(t.ScheduleRows, 360);
  EXPECT_EQ(t.ScheduleTotalInterest, 1234.5);
  EXPECT_EQ(t.ScheduleTotalPaid, 1234.5 + 95000);
  EXPECT_TRUE(t.ScheduleIsArm);
}

TEST_F(LoanMathTest, ArmTermOutsideTheTableStaysInsideIt) {
  SeedArmYears(arm, 85, t);
  loan.TermYears = 85;
  BuildArmSchedule(loan, arm, t);
  EXPECT_EQ(t.ScheduleRows, 1020);  // 12 x 85 rows fit the table
  loan.TermYears = 90;
  BuildArmSchedule(loan, arm, t);
  EXPECT_EQ(t.ScheduleRows, 1020);
  loan.TermYears = 0;
  BuildArmSchedule(loan, arm, t);
  EXPECT_EQ(t.ScheduleRows, 0);
  EXPECT_EQ(t.ScheduleTotalInterest, 0.0);
}

}  // namespace
}  // namespace quill
