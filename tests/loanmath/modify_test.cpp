/*
 * Checks what raising single payments does to the rest of a schedule, on a fixed-rate loan and on
 * an adjustable-rate one. Both fixtures build a new schedule and keep its total interest in
 * atEntry before a test raises anything; savings are measured against that figure, so it must be
 * read before the first raise. On the fixed-rate loan a raise shortens the schedule and later
 * raises survive it. On the adjustable-rate loan the schedule keeps its 360 rows and the payments
 * of later years are recomputed instead.
 */
#include "loanmath/modify.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {
namespace {

class ModifyTest : public testing::LoanMathTest {
 protected:
  // modify screen: a 360-payment loan of 100000 at 10.5 % with payment 914.74.
  void SetUp() override {
    loan.LoanAmount = 100000;
    loan.RegularPayment = *LoanPayment(100000, loan.PeriodRate, 360);
    // The tests use 914.74 as a literal. A fatal failure here skips the test body, so a changed
    // default rate shows up once, at its source.
    ASSERT_EQ(loan.RegularPayment, 914.74);
    BuildPlain();
    ASSERT_EQ(t.size(), 360);
    atEntry = t.TotalInterest();
  }
  double atEntry = 0;
};

TEST_F(ModifyTest, RaisingPaymentOneLowersItsBalanceByTheExtra) {
  const double before = t[1].Balance;
  ASSERT_TRUE(RaisePayment(t, 1, 914.74 + 5000, atEntry));
  // Interest of payment 1 is due on the opening balance, which the raise does not touch, so the
  // whole 5,000 goes to principal.
  EXPECT_NEAR(t[1].Balance, before - 5000, 1e-9);
  EXPECT_EQ(t[1].Payment, 5914.74);
  EXPECT_EQ(t[2].Payment, 914.74);
  EXPECT_LT(t.size(), 360);
  EXPECT_LT(t.size() / 12, 30);  // the term shown drops
  EXPECT_GT(t.InterestSaved(), 0);
  EXPECT_EQ(t.InterestSaved(), atEntry - t.TotalInterest());
  EXPECT_EQ(t.TotalInterest(), t[t.size()].InterestToDate);
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 100000);
  EXPECT_NEAR(t.TotalInterest(), SumOfPayments(t.size()) - 100000, 1e-6);
}

TEST_F(ModifyTest, LaterRaisesKeepTheirAmountsWhenAnEarlierPaymentIsRaised) {
  ASSERT_TRUE(RaisePayment(t, 13, 3000, atEntry));
  // The earlier payment is raised second on purpose: rebuilding the rows from 6 on must carry over
  // the 3,000 already set at 13.
  ASSERT_TRUE(RaisePayment(t, 5, 2000, atEntry));
  EXPECT_EQ(t[5].Payment, 2000);
  EXPECT_EQ(t[13].Payment, 3000);
  EXPECT_EQ(t[6].Payment, 914.74);
  EXPECT_EQ(t[14].Payment, 914.74);
  EXPECT_EQ(t.InterestSaved(), atEntry - t.TotalInterest());
}

TEST_F(ModifyTest, APaymentBeyondTheBalanceBecomesTheFinalPayment) {
  // Only payments 355 to 360 are left, at most about 5,500 in all, so 100,000 is far more than is
  // owed.
  const int m = 355;
  ASSERT_TRUE(RaisePayment(t, m, 100000, atEntry));
  EXPECT_EQ(t.size(), m);
  EXPECT_DOUBLE_EQ(t[m].Payment, t[m - 1].Balance + t[m].Interest);
  EXPECT_NEAR(t[m].Balance, 0.0, 1e-6);
}

TEST_F(ModifyTest, TheSameOrASmallerAmountChangesNothing) {
  const Schedule before = t;
  // The 7 is a marker: a refused raise that still compared with atEntry would turn the saving back
  // to 0.
  t.CompareWith(atEntry + 7);
  for (double typed : {914.74, 900.00, 0.0}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(RaisePayment(t, 10, typed, atEntry));
  }
  // A line without a payment of the schedule changes nothing either.
  EXPECT_FALSE(RaisePayment(t, 361, 5000, atEntry));
  EXPECT_FALSE(RaisePayment(t, 0, 5000, atEntry));
  EXPECT_FALSE(RaisePayment(t, -5, 5000, atEntry));
  EXPECT_EQ(t.size(), 360);
  EXPECT_EQ(t.InterestSaved(), 7);
  for (int n = 1; n <= 360; ++n) {
    ASSERT_EQ(t[n].Balance, before[n].Balance) << "payment " << n;
  }
}

class ModifyArmTest : public testing::LoanMathTest {
 protected:
  void SetUp() override {
    BuildArm(30);
    atEntry = t.TotalInterest();
  }
  double atEntry = 0;
};

TEST_F(ModifyArmTest, RaisingPayment30RecomputesTheRestOfYear3AndTheLaterYears) {
  const double year3 = t.ArmYear(3).Payment;
  const double year4Before = t.ArmYear(4).Payment;
  ASSERT_TRUE(RaisePayment(t, 30, year3 + 10000, atEntry));
  EXPECT_EQ(t[30].Payment, year3 + 10000);
  for (int n = 31; n <= 36; ++n) {
    ASSERT_EQ(t[n].Payment, year3) << "payment " << n;
  }
  EXPECT_EQ(t[31].Interest, RoundCents(t[30].Balance * PeriodRateFor(t.ArmYear(3).Rate, 12)));
  EXPECT_LT(t.ArmYear(4).Payment, year4Before);
  // Year 3 ends with payment 36, so year 4 spreads that balance over the remaining 360 - 36 = 324
  // payments at its own rate.
  EXPECT_EQ(t.ArmYear(4).Payment,
            *LoanPayment(t[36].Balance, PeriodRateFor(t.ArmYear(4).Rate, 12), 324));
  EXPECT_EQ(t.size(), 360);
  EXPECT_GT(t.InterestSaved(), 0);
  EXPECT_EQ(t.InterestSaved(), atEntry - t[360].InterestToDate);
}

// Unlike on the fixed-rate loan, a raise here refills the rest of its year with the year's
// payment, so the raise at 5 is lost.
TEST_F(ModifyArmTest, RaisingAnEarlierPaymentOfTheYearResetsTheLaterOnes) {
  const double year1 = t.ArmYear(1).Payment;
  ASSERT_TRUE(RaisePayment(t, 5, year1 + 500, atEntry));
  ASSERT_TRUE(RaisePayment(t, 3, year1 + 200, atEntry));
  EXPECT_EQ(t[3].Payment, year1 + 200);
  EXPECT_EQ(t[5].Payment, year1);  // back to the year's payment
}

// Year 30 is payments 349 to 360: no later year follows to be recomputed, yet the totals must
// still come from the new rows.
TEST_F(ModifyArmTest, RaisingAPaymentOfTheLastYearUpdatesTheTotals) {
  const double last = t.ArmYear(30).Payment;
  ASSERT_TRUE(RaisePayment(t, 350, last + 1000, atEntry));
  EXPECT_EQ(t.size(), 360);
  EXPECT_LT(t.TotalInterest(), atEntry);
  EXPECT_EQ(t.TotalInterest(), t[360].InterestToDate);
  EXPECT_EQ(t.InterestSaved(), atEntry - t.TotalInterest());
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);
}

TEST_F(ModifyArmTest, APaymentOutsideTheTermChangesNothing) {
  EXPECT_FALSE(RaisePayment(t, 361, 99999, atEntry));
  EXPECT_FALSE(RaisePayment(t, 40, t[40].Payment, atEntry));
  EXPECT_EQ(t.TotalInterest(), atEntry);
}

}  // namespace
}  // namespace quill
