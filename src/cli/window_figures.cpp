#include "cli/window_figures.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill::cli {

ReportFields QualifyingFigures(const Workspace& ws) {
  const QualifyingValues& q = ws.qualifying;
  const FixedLoan& loan = ws.loan;
  const double taxes = (q.YearlyPropertyTaxes + q.YearlyHomeInsurance) / 12;
  const double maxPrincipalInterest = q.MonthlyGrossIncome * q.HousingRatio - taxes;
  const double maxDebt = q.MonthlyGrossIncome * q.DebtRatio - taxes - q.MonthlyDebtPayments;
  // The monthly figure spread over the payment periods of a year.
  const double payment = maxPrincipalInterest * 12 / loan.PaymentsPerYear;
  const double fixedLoan = LoanAmountFor(
      payment, PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear), loan.PaymentCount);
  const double armLoan = LoanAmountFor(
      payment, PeriodRateFor(ws.arm.ArmInitialRate, loan.PaymentsPerYear), loan.PaymentCount);
  return {{"principal_interest", ReportValue::Money(maxPrincipalInterest)},
          {"principal_interest_tax_insurance", ReportValue::Money(maxPrincipalInterest + taxes)},
          {"max_debt", ReportValue::Money(maxDebt)},
          {"fixed_rate_loan", ReportValue::Money(fixedLoan)},
          {"adjustable_rate_loan", ReportValue::Money(armLoan)}};
}

ReportFields ComparisonFigures(Workspace& ws) {
  FixedLoan& loan = ws.loan;
  const ComparisonValues& cmp = ws.comparison;
  const double points1 = ws.closing.LoanDiscountPercent;
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.RegularPayment =
      LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount).value_or(0.0);
  BuildStandardSchedule(loan, ws.tables, loan.RegularPayment, loan.YearlyRate);
  const double interest1 = ws.tables.ScheduleTotalInterest;
  // Loan 2's payment over the count the first schedule left, as the window takes it.
  const double payment2 =
      LoanPayment(loan.LoanAmount, PeriodRateFor(cmp.Loan2Rate, loan.PaymentsPerYear),
                  loan.PaymentCount)
          .value_or(0.0);
  BuildStandardSchedule(loan, ws.tables, payment2, cmp.Loan2Rate);
  const double interest2 = ws.tables.ScheduleTotalInterest;
  ws.tables.ScheduleBuilt = false;

  const double pointsCost1 = points1 * loan.LoanAmount / 100;
  const double pointsCost2 = cmp.Loan2Points * loan.LoanAmount / 100;
  return {
      {"points_cost_1", ReportValue::Money(pointsCost1)},
      {"points_cost_2", ReportValue::Money(pointsCost2)},
      {"total_interest_1", ReportValue::Money(interest1)},
      {"total_interest_2", ReportValue::Money(interest2)},
      {"total_cost_1", ReportValue::Money(interest1 + pointsCost1)},
      {"total_cost_2", ReportValue::Money(interest2 + pointsCost2)},
      {"payment_1", ReportValue::Money(loan.RegularPayment)},
      {"payment_2", ReportValue::Money(payment2)},
      {"effective_rate_1", ReportValue::Rate(points1 / cmp.PointsSpreadYears + loan.YearlyRate)},
      {"effective_rate_2",
       ReportValue::Rate(cmp.Loan2Points / cmp.PointsSpreadYears + cmp.Loan2Rate)}};
}

}  // namespace quill::cli
