#include "loanmath/savings.h"

#include <algorithm>
#include <cmath>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// The schedule's period rate for payment k + 1, the one that pays the loan off.
double PayoffRate(const ScheduleTables& t, int k) {
  if (t.ScheduleIsArm) {
    // Twelve rows to a year of the adjustable-rate schedule; the table holds 85 years.
    const int year = std::min(k / 12 + 1, kMaxArmYears);
    return PeriodRateFor(t.ArmYear[year].Rate, t.Loan.PaymentsPerYear);
  }
  return t.Loan.PeriodRate;
}

}  // namespace

void BuildSavingsSchedule(FixedLoan& loan, SavingsAccount& savings, ScheduleTables& t) {
  const double oldInterest = t.ScheduleTotalInterest;
  // The loan's rows come from the schedule in the table; the current loan amount only decides
  // whether the loop starts and enters the total paid, for an adjustable-rate schedule too.
  const double principal = loan.LoanAmount;
  int rows = std::clamp(static_cast<int>(t.ScheduleRows), 0, kMaxScheduleRows);

  savings.SavingsInterest = 0.0;
  savings.SavingsPeriodRate = PeriodRateFor(savings.SavingsRate, t.Loan.PaymentsPerYear);
  const double r = savings.SavingsPeriodRate;

  ScheduleRow carrier;
  carrier.Payment = loan.RegularPayment;
  carrier.Balance = principal;
  carrier.InterestToDate = 0.0;
  const double deposit = savings.MonthlySavings;
  double saved = 0.0;
  int k = 0;
  // The test sees the carrier, which still holds row k after a payoff: the loop then runs once
  // more for the payoff row, giving the account its interest and deposit for that payment.
  while (StillOwing(carrier.Balance) && k < rows) {
    const double interest = savings.SavingsInterest + saved * r;
    const double next = saved * r + saved + deposit;
    if (!std::isfinite(interest) || !std::isfinite(next)) {
      // An account growing (or, with a negative deposit, falling) at hundreds of percent a
      // period passes what a double holds: the schedule ends with the payment before.
      break;
    }
    ++k;
    carrier = t.Schedule[k];
    savings.SavingsInterest = interest;
    saved = next;
    t.SavingsTable[k].ToSavings = deposit;
    t.SavingsTable[k].SavingsBalance = saved;
    if (StillOwing(carrier.Balance) && saved >= carrier.Balance && k < kMaxScheduleRows) {
      carrier.Payment = carrier.Balance;
      saved = saved - carrier.Balance;
      loan.PeriodRate = PayoffRate(t, k);
      ScheduleRow payoff;
      AmortizeOnePayment(loan.PeriodRate, carrier, payoff);
      t.Schedule[k + 1] = payoff;
      rows = k + 1;
    }
  }
  t.ScheduleRows = static_cast<std::int16_t>(k);
  loan.PaymentCount = t.ScheduleRows;
  t.ScheduleTotalInterest = k > 0 ? t.Schedule[k].InterestToDate : 0.0;
  t.ScheduleTotalPaid = t.ScheduleTotalInterest + principal;
  t.InterestSaved = oldInterest - t.ScheduleTotalInterest;
}

}  // namespace quill
