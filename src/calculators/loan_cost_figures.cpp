#include "calculators/loan_cost_figures.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// The plain schedule of `amount` at `yearlyRate` over the term of `loan`, with its level
// payment; no rows for a term without payments.
void BuildOffer(const FixedLoan& loan, double yearlyRate, ScheduleTables& t) {
  FixedLoan offer = loan;
  offer.YearlyRate = yearlyRate;
  offer.PeriodRate = PeriodRateFor(yearlyRate, offer.PaymentsPerYear);
  offer.PaymentCount = PaymentCountFor(offer.TermYears, offer.PaymentsPerYear);
  offer.RegularPayment =
      LoanPayment(offer.LoanAmount, offer.PeriodRate, offer.PaymentCount).value_or(0.0);
  if (offer.PaymentCount < 1) {
    t.ScheduleRows = 0;
    return;
  }
  BuildStandardSchedule(offer, t, offer.RegularPayment, yearlyRate);
}

}  // namespace

double PointsCost(double pointsPercent, double loanAmount) {
  return pointsPercent * loanAmount / 100;
}

double OtherPrepaidCharges(const ClosingCosts& c) {
  return c.MortgageInsurancePremium + c.InterestAdjustment + c.OtherFinancingExpenses;
}

double PrepaidChargesOf(const Workspace& ws) {
  if (ws.costs.PrepaidFinanceCharges) {
    return *ws.costs.PrepaidFinanceCharges;
  }
  return PointsCost(ws.closing.LoanDiscountPercent, ws.loan.LoanAmount) +
         OtherPrepaidCharges(ws.closing);
}

double WorksheetPrice(const Workspace& ws) {
  const ClosingCosts& c = ws.closing;
  const double financed = 1 - c.DownPaymentFraction;
  if (financed == 0) {
    return c.PurchasePrice;
  }
  return (ws.loan.LoanAmount + c.AssumedLoanAmount) / financed;
}

AffordInputs AffordInputsOf(const Workspace& ws) {
  const QualifyingValues& q = ws.qualifying;
  return AffordInputs{.monthlyIncome = q.MonthlyGrossIncome,
                      .monthlyDebts = q.MonthlyDebtPayments,
                      .yearlyTaxes = q.YearlyPropertyTaxes,
                      .yearlyInsurance = q.YearlyHomeInsurance,
                      .monthlyAssociationFee = ws.costs.AssociationFee,
                      .housingRatio = q.HousingRatio,
                      .debtRatio = q.DebtRatio,
                      .yearlyRate = ws.loan.YearlyRate,
                      .termYears = ws.loan.TermYears,
                      .perYear = ws.loan.PaymentsPerYear,
                      .pmiRate = ws.costs.PmiRate,
                      .down = ws.closing.DownPaymentFraction * 100,
                      .downIsPercent = true};
}

LoanCostFigures LoanCosts(const Workspace& ws, std::optional<double> price) {
  LoanCostFigures f;
  const FixedLoan& loan = ws.loan;
  const int perYear = loan.PaymentsPerYear;
  auto t = std::make_unique<ScheduleTables>();
  BuildOffer(loan, loan.YearlyRate, *t);
  f.payment = t->ScheduleRows > 0 ? t->Loan.Payment : 0.0;
  f.prepaid = PrepaidChargesOf(ws);
  f.price = RoundCents(price.value_or(WorksheetPrice(ws)));
  f.disclosure = Disclose(SchedulePayments(*t), perYear, loan.LoanAmount, f.prepaid);
  f.pmi = PmiFor(*t, f.price, ws.costs.PmiRate);
  const QualifyingValues& q = ws.qualifying;
  f.full = FullPaymentOf(f.payment, q.YearlyPropertyTaxes, q.YearlyHomeInsurance,
                         f.pmi.applies ? f.pmi.perPayment : 0.0, ws.costs.AssociationFee, perYear);

  // Loan 2 pays its own points where loan 1 pays the worksheet's loan discount; the other
  // prepaid charges are the same for both.
  const double points1 = PointsCost(ws.closing.LoanDiscountPercent, loan.LoanAmount);
  const double points2 = PointsCost(ws.comparison.Loan2Points, loan.LoanAmount);
  const double others = std::max(0.0, f.prepaid - points1);
  const std::vector<double> interest1 = ScheduleInterestToDate(*t);
  BuildOffer(loan, ws.comparison.Loan2Rate, *t);
  const std::vector<double> interest2 = ScheduleInterestToDate(*t);
  f.apr2 =
      ActuarialApr(SchedulePayments(*t), perYear, RoundCents(loan.LoanAmount - points2 - others));
  f.breakEven = BreakEvenPayment({interest1, points1, loan.YearlyRate},
                                 {interest2, points2, ws.comparison.Loan2Rate});
  f.afford = LargestLoan(AffordInputsOf(ws));
  return f;
}

}  // namespace quill
