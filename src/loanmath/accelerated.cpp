#include "loanmath/accelerated.h"

#include <algorithm>

#include "loanmath/amortization.h"

namespace quill {

namespace {

// Accelerated payment y: the interest of plain row b + 1 and the principal of plain rows b + 1
// to b + P + 1, b = (y - 1) * (P + 1); rows after the plain schedule count 0.
double AcceleratedPayment(const Schedule& plain, int y, int perYear) {
  const int b = (y - 1) * (perYear + 1);
  double payment = plain.Contains(b + 1) ? plain[b + 1].Interest : 0.0;
  for (int j = b + 1; j <= b + perYear + 1 && plain.Contains(j); ++j) {
    payment += plain[j].Principal;
  }
  return payment;
}

}  // namespace

int AcceleratedYearsLimit(const Schedule& plain) { return plain.TermYears(); }

Schedule BuildAcceleratedSchedule(const Schedule& plain, int yearsToRemove) {
  const ScheduleLoan& loan = plain.Loan();
  const int perYear = std::max(loan.PaymentsPerYear, 0);
  Schedule s(loan, plain.RowLimit());
  s.CompareWith(plain.TotalInterest());
  if (NeverPaysOff(loan.Principal, loan.PeriodRate, loan.Payment)) {
    s.SetNeverPaysOff(true);
    return s;
  }
  ScheduleRow carrier = StartOfLoan(loan.Principal);
  // The accelerated rows are all written, rows of zeros after an early payoff included.
  for (int y = 1; y <= yearsToRemove && !s.AtRowLimit(); ++y) {
    carrier.Payment = AcceleratedPayment(plain, y, perYear);
    ScheduleRow row;
    if (!AmortizeWithinRange(loan.PeriodRate, carrier, row)) {
      return s;
    }
    s.Append(row);
    carrier = row;
  }
  const double regular = loan.Payment;
  AmortizeRows(s, carrier, loan.PeriodRate, [regular](int) { return regular; });
  return s;
}

}  // namespace quill
