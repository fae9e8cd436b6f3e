#include "loanmath/modify.h"

#include <algorithm>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/modification_rules.h"

namespace quill {

namespace {

// Whether typing `newPayment` on line m raises a payment of the schedule.
bool Raises(const ScheduleTables& t, int m, double newPayment) {
  return !RaiseRefusal(t, m, newPayment);
}

// The carrier that row m starts from: row m - 1, or the loan itself for the first payment.
ScheduleRow StartOfPayment(const ScheduleTables& t, int m) {
  return m == 1 ? StartOfLoan(t.Loan.Principal) : t.Schedule[m - 1];
}

void CountSaved(ScheduleTables& t, double interestAtEntry) {
  t.InterestSaved = interestAtEntry - t.ScheduleTotalInterest;
}

}  // namespace

bool RaiseFixedPayment(ScheduleTables& t, int m, double newPayment, double interestAtEntry) {
  if (!Raises(t, m, newPayment)) {
    return false;
  }
  // Every row after m is read for its old payment just before it is rewritten.
  const int rows =
      AmortizeRows(t, m - 1, StartOfPayment(t, m), t.Loan.PeriodRate, [&t, m, newPayment](int n) {
        return n == m ? newPayment : t.Schedule[n].Payment;
      });
  FinishSchedule(t, rows);
  CountSaved(t, interestAtEntry);
  return true;
}

bool RaiseArmPayment(ScheduleTables& t, int m, double newPayment, double interestAtEntry) {
  if (!Raises(t, m, newPayment)) {
    return false;
  }
  const int y = (m - 1) / 12 + 1;
  if (y > ArmTableYears(t.Loan.TermYears)) {
    return false;
  }
  const double yearRate = PeriodRateFor(t.ArmYear[y].Rate, t.Loan.PaymentsPerYear);
  ScheduleRow carrier = StartOfPayment(t, m);
  carrier.Payment = newPayment;
  for (int n = m; n <= 12 * y; ++n) {
    ScheduleRow row;
    if (!AmortizeWithinRange(yearRate, carrier, row)) {
      FinishSchedule(t, n - 1);  // the schedule ends with the last row that could be held
      CountSaved(t, interestAtEntry);
      return true;
    }
    t.Schedule[n] = row;
    carrier = row;
    carrier.Payment = t.ArmYear[y].Payment;
  }
  RebuildArmSchedule(t, y + 1, false);
  CountSaved(t, interestAtEntry);
  return true;
}

bool RaisePayment(ScheduleTables& t, int m, double newPayment, double interestAtEntry) {
  if (t.ScheduleIsArm) {
    return RaiseArmPayment(t, m, newPayment, interestAtEntry);
  }
  return RaiseFixedPayment(t, m, newPayment, interestAtEntry);
}

}  // namespace quill
