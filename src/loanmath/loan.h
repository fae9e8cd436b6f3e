// The loan records the formulas and the amortization engine work on. Amounts are dollars,
// yearly rates are percentages, period rates fractions.
#pragma once

#include <cstdint>

#include "loanmath/schedule.h"

namespace quill {

// The current fixed-rate loan.
struct FixedLoan {
  double LoanAmount = 0;
  double YearlyRate = 0;
  std::int16_t TermYears = 0;
  std::int16_t PaymentsPerYear = 12;
  std::int16_t PaymentCount = 0;
  double PeriodRate = 0;
  double RegularPayment = 0;
};

// The adjustable-rate loan.
struct ArmLoan {
  double ArmLoanAmount = 0;
  double ArmInitialRate = 0;
  double ArmMaxIncrease = 0;
  double ArmRateCap = 0;
  double ArmFirstPayment = 0;
};

// The savings account of the savings-payoff schedule: the deposit made with every payment and
// the yearly rate in percent (both typed by the user), and what the builder derives from them.
struct SavingsAccount {
  double MonthlySavings = 0;
  double SavingsRate = 0;
  double SavingsPeriodRate = 0;
  double SavingsInterest = 0;
};

// The step a screen takes after a build: the count of payments and the period rate the
// schedule leaves in the current loan (see LoanEffect); nothing else of the loan changes.
inline void ApplyToCurrentLoan(const Schedule& schedule, FixedLoan& loan) {
  const LoanEffect& effect = schedule.Effect();
  if (effect.PaymentCount) {
    loan.PaymentCount = static_cast<std::int16_t>(*effect.PaymentCount);
  }
  if (effect.PeriodRate) {
    loan.PeriodRate = *effect.PeriodRate;
  }
}

}  // namespace quill
