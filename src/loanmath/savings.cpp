#include "loanmath/savings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// The schedule's period rate for payment k + 1, the one that pays the loan off.
double PayoffRate(const Schedule& base, int k) {
  if (base.IsArm()) {
    // Twelve rows to a year of the adjustable-rate schedule.
    const int year = std::min(k / 12 + 1, base.ArmYears());
    return PeriodRateFor(base.ArmYear(year).Rate, base.Loan().PaymentsPerYear);
  }
  return base.Loan().PeriodRate;
}

}  // namespace

Schedule BuildSavingsSchedule(const Schedule& base, const SavingsAccount& savings,
                              double principal) {
  Schedule s = base;
  s.KeepRows(0);
  s.CompareWith(base.TotalInterest());

  const double r = PeriodRateFor(savings.SavingsRate, base.Loan().PaymentsPerYear);
  const double deposit = savings.MonthlySavings;
  double savingsInterest = 0.0;
  double saved = 0.0;
  int rows = base.size();
  std::optional<ScheduleRow> payoff;  // row rows, once the savings pay the loan off
  LoanEffect effect;

  ScheduleRow carrier;
  carrier.Balance = principal;
  int k = 0;
  // The test sees the carrier, which still holds row k after a payoff: the loop then runs once
  // more for the payoff row, giving the account its interest and deposit for that payment.
  while (StillOwing(carrier.Balance) && k < rows) {
    const double interest = savingsInterest + saved * r;
    const double next = saved * r + saved + deposit;
    if (!std::isfinite(interest) || !std::isfinite(next)) {
      // An account growing (or, with a negative deposit, falling) at hundreds of percent a
      // period passes what a double holds: the schedule ends with the payment before.
      break;
    }
    ++k;
    carrier = payoff && k == rows ? *payoff : base[k];
    s.Append(carrier);
    savingsInterest = interest;
    saved = next;
    s.AppendSavings(SavingsEntry{deposit, saved});
    if (!payoff && StillOwing(carrier.Balance) && saved >= carrier.Balance && k < s.RowLimit()) {
      carrier.Payment = carrier.Balance;
      saved = saved - carrier.Balance;
      effect.PeriodRate = PayoffRate(base, k);
      ScheduleRow row;
      AmortizeOnePayment(*effect.PeriodRate, carrier, row);
      payoff = row;
      rows = k + 1;
    }
  }
  effect.PaymentCount = k;
  s.SetEffect(effect);
  s.SetSavingsFigures(savingsInterest, r);
  return s;
}

}  // namespace quill
