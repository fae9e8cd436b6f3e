#include "loanmath/biweekly.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {
constexpr int kBiweeklyPeriods = 26;
}  // namespace

double BuildBiweeklySchedule(FixedLoan& loan, ScheduleTables& t) {
  const double biweeklyPayment = t.Loan.Payment / 2;
  const double monthlyInterest = t.ScheduleTotalInterest;
  const double totalPaid = t.ScheduleTotalPaid;

  loan.PaymentsPerYear = kBiweeklyPeriods;
  loan.PeriodRate = PeriodRateFor(t.Loan.YearlyRate, kBiweeklyPeriods);
  t.Loan.Payment = biweeklyPayment;
  t.Loan.PeriodRate = loan.PeriodRate;
  t.Loan.PaymentsPerYear = kBiweeklyPeriods;
  int rows = 0;
  if (!NeverPaysOff(t.Loan.Principal, t.Loan.PeriodRate, biweeklyPayment)) {
    rows = AmortizeRows(t, 0, StartOfLoan(t.Loan.Principal), t.Loan.PeriodRate,
                        [biweeklyPayment](int) { return biweeklyPayment; });
  }
  FinishSchedule(t, rows);
  t.ScheduleTotalPaid = totalPaid;
  t.Loan.TermYears = static_cast<std::int16_t>(rows / kBiweeklyPeriods);
  loan.PaymentCount = t.ScheduleRows;
  loan.TermYears = t.Loan.TermYears;
  t.InterestSaved = monthlyInterest - t.ScheduleTotalInterest;
  return biweeklyPayment;
}

}  // namespace quill
