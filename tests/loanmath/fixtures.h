// Loans the loan-math tests share.
#pragma once

#include <gtest/gtest.h>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/loan.h"
#include "loanmath/savings.h"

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

// A fixture holding the schedule built last, as a screen keeps it, and the loans it is built
// from.
class LoanMathTest : public ::testing::Test {
 protected:
  Schedule t;
  FixedLoan loan = DefaultLoan();
  ArmLoan arm = DefaultArm();
  SavingsAccount savings;

  // The plain schedule of `loan` at its regular payment, and what it leaves in `loan`.
  void BuildPlain() {
    t = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
    ApplyToCurrentLoan(t, loan);
  }
  // The adjustable-rate schedule of `arm` over `termYears`, and what it leaves in `loan`.
  void BuildArm(int termYears) {
    t = BuildArmSchedule(arm, loan.PaymentsPerYear, termYears);
    ApplyToCurrentLoan(t, loan);
  }
  // The savings-payoff schedule of `t` with `savings` and the current loan amount, and what it
  // leaves in `loan`.
  void BuildSavings() {
    t = BuildSavingsSchedule(t, savings, loan.LoanAmount);
    ApplyToCurrentLoan(t, loan);
  }

  // The sum of the payments of rows 1 to `rows`.
  double SumOfPayments(int rows) const {
    double sum = 0;
    for (int n = 1; n <= rows; ++n) {
      sum += t[n].Payment;
    }
    return sum;
  }
};

}  // namespace quill::testing
