/*
 * Replaces the monthly schedule in the table with one paying half as much 26 times a year,
 * carrying the old total interest across the rebuild to work out the saving.
 */
#include "loanmath/biweekly.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {
constexpr int kBiweeklyPeriods = 26;
}  // namespace

double BuildBiweeklySchedule(FixedLoan& loan, ScheduleTables& t) {
  const double biweeklyPayment = t.Loan.Payment / 2;
  // Read before BuildFixedRows replaces it; the subtraction at the end needs the monthly figure.
  const double monthlyInterest = t.ScheduleTotalInterest;
  const double totalPaid = t.ScheduleTotalPaid;

  loan.PaymentsPerYear = kBiweeklyPeriods;
  loan.PeriodRate = PeriodRateFor(t.Loan.YearlyRate, kBiweeklyPeriods);
  t.Loan.Payment = biweeklyPayment;
  t.Loan.PeriodRate = loan.PeriodRate;
  t.Loan.PaymentsPerYear = kBiweeklyPeriods;
  BuildFixedRows(t, [biweeklyPayment](int) { return biweeklyPayment; });
  t.ScheduleTotalPaid = totalPaid;
  // Integer division drops a part year: 599 rows give 23.
  t.Loan.TermYears = static_cast<std::int16_t>(t.ScheduleRows / kBiweeklyPeriods);
  loan.PaymentCount = t.ScheduleRows;
  loan.TermYears = t.Loan.TermYears;
  t.InterestSaved = monthlyInterest - t.ScheduleTotalInterest;
  return biweeklyPayment;
}

}  // namespace quill
