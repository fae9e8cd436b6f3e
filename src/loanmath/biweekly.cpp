/*
 * Reruns the monthly loan through the shared fixed-rate loop on two-week terms, then corrects its
 * term.
 */
#include "loanmath/biweekly.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

Schedule BuildBiweeklySchedule(const Schedule& monthly) {
  ScheduleLoan loan = monthly.Loan();
  const double biweeklyPayment = loan.Payment / 2;
  loan.Payment = biweeklyPayment;
  loan.PaymentsPerYear = kBiweeklyPaymentsPerYear;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, kBiweeklyPaymentsPerYear);
  Schedule s =
      BuildFixedRows(loan, monthly.RowLimit(), [biweeklyPayment](int) { return biweeklyPayment; });
  // Known only once the rows exist; integer division drops a part year: 700 rows give 26, no rows
  // 0.
  loan.TermYears = s.size() / kBiweeklyPaymentsPerYear;
  s.SetLoan(loan);
  s.CompareWith(monthly.TotalInterest());
  return s;
}

}  // namespace quill
