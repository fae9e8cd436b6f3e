/*
 * Works out the figures behind the calculator windows, mostly by writing into the caller's loan or
 * workspace. Each of the three recomputes solves for one unknown after refreshing the period rate
 * from the yearly rate, so PeriodRate changes even when there is no result. The qualifying figures
 * only read the workspace, while the comparison keeps its results in the offers and rebuilds just
 * the stale ones, which take turns in one shared schedule table.
 */
#include "calculators/loan_figures.h"

#include <algorithm>

#include "calculators/window_lines.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// The level payment of the loan's amount over loan.PaymentCount payments at `periodRate`;
// 0 when there is none, which `missing` counts.
double OfferPayment(const FixedLoan& loan, double periodRate, int& missing) {
  const std::optional<double> payment = LoanPayment(loan.LoanAmount, periodRate, loan.PaymentCount);
  if (!payment) {
    ++missing;
  }
  return payment.value_or(0.0);
}

}  // namespace

bool RecomputePayment(FixedLoan& loan) {
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  const std::optional<double> payment =
      LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount);
  loan.RegularPayment = payment.value_or(0.0);
  return payment.has_value();
}

void RecomputeLoanAmount(FixedLoan& loan) {
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  loan.LoanAmount = LoanAmountFor(loan.RegularPayment, loan.PeriodRate, loan.PaymentCount);
}

bool RecomputePaymentCount(FixedLoan& loan) {
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  const std::optional<int> count =
      NumberOfPayments(loan.LoanAmount, loan.RegularPayment, loan.PeriodRate);
  if (!count) {
    return false;  // no count to store: the count and the term stay as they were
  }
  loan.PaymentCount = static_cast<std::int16_t>(*count);
  // The division drops the remainder: 100 payments at 12 a year give 8 years, so the count is the
  // exact result and the term is not.
  loan.TermYears = WholeYearsOf(loan.PaymentCount, loan.PaymentsPerYear);
  return true;
}

// Taxes and insurance come off both ratio limits, current debts off the second alone. With income
// 5,000, ratios 0.28 and 0.36, 3,000 a year of taxes and insurance and debts of 500, the figures
// are 1,400 - 250 = 1,150 and 1,800 - 250 - 500 = 1,050, so the limit is 1,050. PaymentCount is
// used as stored, so it must already match the term.
QualifyingFigures QualifyingResults(const Workspace& ws) {
  const QualifyingValues& q = ws.qualifying;
  const FixedLoan& loan = ws.loan;
  QualifyingFigures f;
  f.taxesAndInsurance = (q.YearlyPropertyTaxes + q.YearlyHomeInsurance) / 12;
  f.maxPrincipalInterest = q.MonthlyGrossIncome * q.HousingRatio - f.taxesAndInsurance;
  f.maxDebtPayment =
      q.MonthlyGrossIncome * q.DebtRatio - f.taxesAndInsurance - q.MonthlyDebtPayments;
  f.limit = QualifyingLimit(f.maxPrincipalInterest, f.maxDebtPayment);
  // The negated test makes a NaN limit count as no room too.
  f.noRoom = !(f.limit > 0);
  if (f.noRoom) {
    return f;
  }
  // The monthly figure spread over the payment periods of a year.
  const double payment = f.limit * 12 / loan.PaymentsPerYear;
  f.fixedRateLoan = LoanAmountFor(payment, PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear),
                                  loan.PaymentCount);
  f.adjustableRateLoan = LoanAmountFor(
      payment, PeriodRateFor(ws.arm.ArmInitialRate, loan.PaymentsPerYear), loan.PaymentCount);
  return f;
}

int UpdateComparison(Workspace& ws, LoanComparison& offers) {
  FixedLoan& loan = ws.loan;
  ComparisonValues& cmp = ws.comparison;
  const double points1 = ws.closing.LoanDiscountPercent;
  int missing = 0;
  // Starts again from the term, because applying a schedule further down can change the count.
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  if (offers.loan1.stale) {
    loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
    loan.RegularPayment = OfferPayment(loan, loan.PeriodRate, missing);
    ws.tables.Last = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
    ApplyToCurrentLoan(ws.tables.Last, loan);
    offers.loan1.totalInterest = ws.tables.Last.TotalInterest();
    offers.loan1.neverPaidOff = ws.tables.Last.NeverPaysOff();
    // Points of 2 spread over 5 years add 0.4, so a rate of 7.5 becomes 7.9.
    offers.loan1.effectiveInterest = points1 / cmp.PointsSpreadYears + loan.YearlyRate;
    // Cleared even without a payment, so a missing one is counted once per change.
    offers.loan1.stale = false;
  }
  if (offers.loan2.stale) {
    // Loan 2's rate stays local: PeriodRate is left to the schedule builder.
    cmp.Loan2Payment =
        OfferPayment(loan, PeriodRateFor(cmp.Loan2Rate, loan.PaymentsPerYear), missing);
    // Replaces loan 1's schedule, whose total must be read before this.
    ws.tables.Last = BuildStandardSchedule(loan, cmp.Loan2Payment, cmp.Loan2Rate);
    ApplyToCurrentLoan(ws.tables.Last, loan);
    offers.loan2.totalInterest = ws.tables.Last.TotalInterest();
    offers.loan2.neverPaidOff = ws.tables.Last.NeverPaysOff();
    offers.loan2.effectiveInterest = cmp.Loan2Points / cmp.PointsSpreadYears + cmp.Loan2Rate;
    offers.loan2.stale = false;
  }
  // The table now holds a comparison schedule, not one the schedule screens may reuse.
  ws.tables.ScheduleBuilt = false;
  offers.loan1.pointsCost = points1 * loan.LoanAmount / 100;
  offers.loan2.pointsCost = cmp.Loan2Points * loan.LoanAmount / 100;
  return missing;
}

}  // namespace quill
