/*
 * Collects the results of two calculator windows as labelled money and rate values, in the order
 * they are to be shown. The arithmetic is done by QualifyingResults and UpdateComparison; what is
 * added here are the sums of two results.
 */
#include "cli/window_figures.h"

#include "calculators/loan_figures.h"

namespace quill::cli {

ReportFields QualifyingFigures(const Workspace& ws) {
  // The type needs its quill:: prefix because the function of the same name in quill::cli hides
  // it.
  const quill::QualifyingFigures f = QualifyingResults(ws);
  return {{"principal_interest", ReportValue::Money(f.maxPrincipalInterest)},
          {"principal_interest_tax_insurance",
           ReportValue::Money(f.maxPrincipalInterest + f.taxesAndInsurance)},
          {"max_debt", ReportValue::Money(f.maxDebtPayment)},
          {"limit", ReportValue::Money(f.limit)},
          {"fixed_rate_loan", ReportValue::Money(f.fixedRateLoan)},
          {"adjustable_rate_loan", ReportValue::Money(f.adjustableRateLoan)}};
}

// The workspace is not const because UpdateComparison takes it for writing. Both payments are read
// from it after that call, the other figures from offers. Interest of 100000 with points of 2000
// gives a total cost of 102000.
ReportFields ComparisonFigures(Workspace& ws) {
  LoanComparison offers;  // both offers stale: computed as the window computes them on opening
  UpdateComparison(ws, offers);
  const ComparisonOffer& loan1 = offers.loan1;
  const ComparisonOffer& loan2 = offers.loan2;
  return {{"points_cost_1", ReportValue::Money(loan1.pointsCost)},
          {"points_cost_2", ReportValue::Money(loan2.pointsCost)},
          {"total_interest_1", ReportValue::Money(loan1.totalInterest)},
          {"total_interest_2", ReportValue::Money(loan2.totalInterest)},
          {"total_cost_1", ReportValue::Money(loan1.totalInterest + loan1.pointsCost)},
          {"total_cost_2", ReportValue::Money(loan2.totalInterest + loan2.pointsCost)},
          {"payment_1", ReportValue::Money(ws.loan.RegularPayment)},
          {"payment_2", ReportValue::Money(ws.comparison.Loan2Payment)},
          {"effective_rate_1", ReportValue::Rate(loan1.effectiveInterest)},
          {"effective_rate_2", ReportValue::Rate(loan2.effectiveInterest)}};
}

}  // namespace quill::cli
