// Loans the loan-math tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/loan.h"

namespace quill::testing {

// The start-up loan: 95000 at 10.5 % for 30 years of 12 payments, payment 869.01.
inline FixedLoan DefaultLoan() {
  FixedLoan loan;
  loan.LoanAmount = 95000;
  loan.YearlyRate = 10.5;
  loan.TermYears = 30;
  loan.PaymentsPerYear = 12;
  loan.PaymentCount = 360;
  loan.PeriodRate = PeriodRateFor(10.5, 12);
  loan.RegularPayment = *LoanPayment(95000, loan.PeriodRate, 360);
  return loan;
}

// The adjustable-rate loan of the adjustable-rate window's example: 95000 at 7 % the first year,
// at most 2 points more a year, capped at 13 %.
inline ArmLoan DefaultArm() {
  ArmLoan arm;
  arm.ArmLoanAmount = 95000;
  arm.ArmInitialRate = 7;
  arm.ArmMaxIncrease = 2;
  arm.ArmRateCap = 13;
  arm.ArmFirstPayment = *LoanPayment(95000, PeriodRateFor(7, 12), 360);
  return arm;
}

// A fixture with the tables on the heap (they are some 60 kB).
class LoanMathTest : public ::testing::Test {
 protected:
  std::unique_ptr<ScheduleTables> tables_ = std::make_unique<ScheduleTables>();
  ScheduleTables& t = *tables_;
  FixedLoan loan = DefaultLoan();
  ArmLoan arm = DefaultArm();

  // The plain schedule of `loan` at its regular payment.
  void BuildPlain() { BuildStandardSchedule(loan, t, loan.RegularPayment, loan.YearlyRate); }

  // The sum of the payments of rows 1 to `rows`.
  double SumOfPayments(int rows) const {
    double sum = 0;
    for (int n = 1; n <= rows; ++n) {
      sum += t.Schedule[n].Payment;
    }
    return sum;
  }
};

}  // namespace quill::testing
