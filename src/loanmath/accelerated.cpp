#include "loanmath/accelerated.h"

#include <algorithm>

#include "loanmath/amortization.h"

namespace quill {

namespace {

// Accelerated payment y: the interest of plain row b + 1 and the principal of plain rows b + 1
// to b + P + 1, b = (y - 1) * (P + 1); rows after the plain schedule count 0.
double AcceleratedPayment(const ScheduleTables& t, int y, int perYear, int plainRows) {
  const int b = (y - 1) * (perYear + 1);
  double payment = b + 1 <= plainRows ? t.Schedule[b + 1].Interest : 0.0;
  for (int j = b + 1; j <= b + perYear + 1 && j <= plainRows; ++j) {
    payment += t.Schedule[j].Principal;
  }
  return payment;
}

}  // namespace

int AcceleratedYearsLimit(const ScheduleTables& t) { return ScheduleTermYears(t); }

void BuildAcceleratedSchedule(ScheduleTables& t, int yearsToRemove) {
  const double plainInterest = t.ScheduleTotalInterest;
  const ScheduleLoan& loan = t.Loan;
  const int perYear = std::max(static_cast<int>(loan.PaymentsPerYear), 0);
  const int plainRows = std::clamp(static_cast<int>(t.ScheduleRows), 0, kMaxScheduleRows);
  const int accelerated = std::clamp(yearsToRemove, 0, kMaxScheduleRows);

  ScheduleRow carrier = StartOfLoan(loan.Principal);
  int n = 0;
  bool held = !NeverPaysOff(loan.Principal, loan.PeriodRate, loan.Payment);
  // The accelerated rows are all written, rows of zeros after an early payoff included.
  for (int y = 1; y <= accelerated && held; ++y) {
    carrier.Payment = AcceleratedPayment(t, y, perYear, plainRows);
    ScheduleRow row;
    held = AmortizeWithinRange(loan.PeriodRate, carrier, row);
    if (held) {
      t.Schedule[++n] = row;
      carrier = row;
    }
  }
  if (held) {
    const double regular = loan.Payment;
    n = AmortizeRows(t, n, carrier, loan.PeriodRate, [regular](int) { return regular; });
  }
  t.ScheduleRows = static_cast<std::int16_t>(n);
  t.ScheduleTotalInterest = n > 0 ? t.Schedule[n].InterestToDate : 0.0;
  t.InterestSaved = plainInterest - t.ScheduleTotalInterest;
}

}  // namespace quill
