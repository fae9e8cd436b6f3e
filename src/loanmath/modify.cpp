#include "loanmath/modify.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/modification_rules.h"

namespace quill {

namespace {

// Whether typing `newPayment` on line m raises a payment of the schedule.
bool Raises(const Schedule& s, int m, double newPayment) { return !RaiseRefusal(s, m, newPayment); }

// The carrier that row m starts from: row m - 1, or the loan itself for the first payment.
ScheduleRow StartOfPayment(const Schedule& s, int m) {
  return m == 1 ? StartOfLoan(s.Loan().Principal) : s[m - 1];
}

}  // namespace

bool RaiseFixedPayment(Schedule& s, int m, double newPayment, double interestAtEntry) {
  if (!Raises(s, m, newPayment)) {
    return false;
  }
  // The rows after m pay what they paid before; the schedule only gets shorter.
  const Schedule before = s;
  const ScheduleRow carrier = StartOfPayment(s, m);
  s.KeepRows(m - 1);
  AmortizeRows(s, carrier, s.Loan().PeriodRate, [&before, m, newPayment](int n) {
    if (n == m) {
      return newPayment;
    }
    return before.Contains(n) ? before[n].Payment : before.Loan().Payment;
  });
  s.CompareWith(interestAtEntry);
  return true;
}

bool RaiseArmPayment(Schedule& s, int m, double newPayment, double interestAtEntry) {
  if (!Raises(s, m, newPayment)) {
    return false;
  }
  const int y = (m - 1) / 12 + 1;
  if (y > s.Loan().TermYears || !s.HasArmYear(y)) {
    return false;
  }
  const double yearPayment = s.ArmYear(y).Payment;
  const double yearRate = PeriodRateFor(s.ArmYear(y).Rate, s.Loan().PaymentsPerYear);
  ScheduleRow carrier = StartOfPayment(s, m);
  carrier.Payment = newPayment;
  s.KeepRows(m - 1);
  s.CompareWith(interestAtEntry);
  for (int n = m; n <= 12 * y; ++n) {
    ScheduleRow row;
    if (s.AtRowLimit() || !AmortizeWithinRange(yearRate, carrier, row)) {
      return true;  // the schedule ends with the last row that could be held
    }
    s.Append(row);
    carrier = row;
    carrier.Payment = yearPayment;
  }
  RebuildArmSchedule(s, y + 1, false);
  return true;
}

bool RaisePayment(Schedule& s, int m, double newPayment, double interestAtEntry) {
  if (s.IsArm()) {
    return RaiseArmPayment(s, m, newPayment, interestAtEntry);
  }
  return RaiseFixedPayment(s, m, newPayment, interestAtEntry);
}

}  // namespace quill
