#include "loanmath/biweekly.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {
constexpr int kBiweeklyPeriods = 26;
}  // namespace

double BuildBiweeklySchedule(FixedLoan& loan, ScheduleTables& t) {
  const double biweeklyPayment = loan.RegularPayment / 2;
  const double monthlyInterest = t.ScheduleTotalInterest;

  ScheduleRow carrier;
  carrier.Balance = loan.LoanAmount;
  carrier.InterestToDate = 0.0;
  int n = 0;
  loan.PaymentsPerYear = kBiweeklyPeriods;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, kBiweeklyPeriods);
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    carrier.Payment = biweeklyPayment;
    ScheduleRow row;
    if (!AmortizeWithinRange(loan.PeriodRate, carrier, row)) {
      break;
    }
    t.Schedule[++n] = row;
    carrier = row;
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleRows = loan.PaymentCount;
  loan.TermYears = static_cast<std::int16_t>(n / kBiweeklyPeriods);
  t.ScheduleTotalInterest = n > 0 ? t.Schedule[n].InterestToDate : 0.0;
  t.InterestSaved = monthlyInterest - t.ScheduleTotalInterest;
  return biweeklyPayment;
}

}  // namespace quill
