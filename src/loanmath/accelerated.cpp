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
  for (int y = 1; y <= accelerated; ++y) {
    const int b = (y - 1) * (perYear + 1);
    double payment = b + 1 <= plainRows ? t.Schedule[b + 1].Interest : 0.0;
    for (int j = b + 1; j <= b + perYear + 1 && j <= plainRows; ++j) {
      payment += t.Schedule[j].Principal;
    }
    carrier.Payment = payment;
    ScheduleRow row;
    AmortizeOnePayment(loan.PeriodRate, carrier, row);
    t.Schedule[y] = row;
    carrier = row;
  }

  carrier.Payment = loan.RegularPayment;
  int n = accelerated;
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    ++n;
    ScheduleRow row;
    AmortizeOnePayment(loan.PeriodRate, carrier, row);
    t.Schedule[n] = row;
    carrier = row;
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleTotalInterest = n > 0 ? t.Schedule[n].InterestToDate : 0.0;
  t.InterestSaved = plainInterest - t.ScheduleTotalInterest;
}

}  // namespace quill
