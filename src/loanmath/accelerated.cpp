#include "loanmath/accelerated.h"

#include <algorithm>

#include "loanmath/amortization.h"

namespace quill {

int AcceleratedYearsLimit(const FixedLoan& loan) {
  if (loan.PaymentsPerYear <= 0) {
    return 0;
  }
  return loan.PaymentCount / loan.PaymentsPerYear;
}

void BuildAcceleratedSchedule(FixedLoan& loan, ScheduleTables& t, int yearsToRemove) {
  const double plainInterest = t.ScheduleTotalInterest;
  const int perYear = std::max(static_cast<int>(loan.PaymentsPerYear), 0);
  const int plainRows = std::clamp(static_cast<int>(loan.PaymentCount), 0, kMaxScheduleRows);
  const int accelerated = std::clamp(yearsToRemove, 0, kMaxScheduleRows);

  ScheduleRow carrier;
  carrier.Balance = loan.LoanAmount;
  carrier.InterestToDate = 0.0;
  int n = 0;
  bool held = true;  // every row so far within what a double holds
  for (int y = 1; y <= accelerated && held; ++y) {
    const int b = (y - 1) * (perYear + 1);
    double payment = b + 1 <= plainRows ? t.Schedule[b + 1].Interest : 0.0;
    for (int j = b + 1; j <= b + perYear + 1 && j <= plainRows; ++j) {
      payment += t.Schedule[j].Principal;
    }
    carrier.Payment = payment;
    ScheduleRow row;
    held = AmortizeWithinRange(loan.PeriodRate, carrier, row);
    if (held) {
      t.Schedule[++n] = row;
      carrier = row;
    }
  }

  carrier.Payment = loan.RegularPayment;
  while (held && StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    ScheduleRow row;
    held = AmortizeWithinRange(loan.PeriodRate, carrier, row);
    if (held) {
      t.Schedule[++n] = row;
      carrier = row;
    }
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleRows = loan.PaymentCount;
  t.ScheduleTotalInterest = n > 0 ? t.Schedule[n].InterestToDate : 0.0;
  t.InterestSaved = plainInterest - t.ScheduleTotalInterest;
}

}  // namespace quill
