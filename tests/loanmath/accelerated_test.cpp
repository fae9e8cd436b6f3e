#include "loanmath/accelerated.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace quill {
namespace {

class AcceleratedTest : public testing::LoanMathTest {
 protected:
  void SetUp() override {
    BuildPlain();
    ASSERT_EQ(t.size(), 360);
    plain = t;
  }
  Schedule plain;
};

TEST_F(AcceleratedTest, ThePromptAcceptsOneTo29YearsOf30) {
  EXPECT_EQ(AcceleratedYearsLimit(t), 30);  // 1 to 29 are accepted, 0 and 30 beep
  ScheduleLoan none = t.Loan();
  none.PaymentsPerYear = 0;
  t.SetLoan(none);
  EXPECT_EQ(AcceleratedYearsLimit(t), 0);
}

TEST_F(AcceleratedTest, OneYearRemovesTwelvePayments) {
  t = BuildAcceleratedSchedule(t, 1);
  EXPECT_EQ(t.size(), 348);
  // accelerated: payment 1 is the regular payment plus the principal of payments 2 to 13.
  double principal2To13 = 0;
  for (int n = 2; n <= 13; ++n) {
    principal2To13 += plain[n].Principal;
  }
  EXPECT_NEAR(t[1].Payment, 869.01 + principal2To13, 1e-9);
  EXPECT_NEAR(t[1].Balance, plain[13].Balance, 1e-6);
  // Then regular payments exactly like plain payments 14 onwards (the balances, and with them
  // the final payment, agree to the rounding of the sums).
  for (int n = 2; n <= 348; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NEAR(t[n].Payment, plain[n + 12].Payment, 1e-6);
    ASSERT_EQ(t[n].Interest, plain[n + 12].Interest);
    ASSERT_NEAR(t[n].Balance, plain[n + 12].Balance, 1e-6);
  }
  EXPECT_EQ(t.TotalInterest(), t[348].InterestToDate);
  EXPECT_GT(t.InterestSaved(), 0);
  EXPECT_EQ(t.InterestSaved(), plain.TotalInterest() - t.TotalInterest());
  EXPECT_EQ(t.TotalPaid(), t.TotalInterest() + 95000);  // its own, never the plain one's
  EXPECT_EQ(loan.TermYears, 30);
}

TEST_F(AcceleratedTest, EachAcceleratedPaymentStandsForThirteenPlainOnes) {
  t = BuildAcceleratedSchedule(t, 3);
  // After accelerated payment y the balance is the plain balance after 13 * y payments.
  for (int y = 1; y <= 3; ++y) {
    EXPECT_NEAR(t[y].Balance, plain[13 * y].Balance, 1e-6) << "year " << y;
  }
  EXPECT_EQ(t.size(), 360 - 36);
}

TEST_F(AcceleratedTest, TwentyNineYearsPaysOffWithPayment28) {
  // accelerated: 28 x 13 = 364 passes the 360 plain payments, so payment 28 pays the loan off
  // and row 29 is a row of zeros.
  t = BuildAcceleratedSchedule(t, 29);
  EXPECT_DOUBLE_EQ(t[28].Payment, t[27].Balance + t[28].Interest);
  EXPECT_NEAR(t[28].Balance, 0.0, 1e-6);
  EXPECT_NEAR(t[29].Payment, 0.0, 1e-9);
  EXPECT_EQ(t[29].Interest, 0.0);
  EXPECT_NEAR(t[29].Balance, 0.0, 1e-9);
  EXPECT_EQ(t.size(), 29);
  EXPECT_EQ(t.TotalInterest(), t[28].InterestToDate);
}

}  // namespace
}  // namespace quill
