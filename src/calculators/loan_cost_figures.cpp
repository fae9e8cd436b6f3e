/*
 * Works out the cost figures of the current loan from the values held in the workspace. LoanCosts
 * builds loan 1's schedule and takes the payment, disclosure, mortgage insurance and full payment
 * from it, then builds a second schedule at loan 2's rate for that loan's APR and the break-even.
 * The small functions before it derive the prepaid charges, the price and the affordability
 * inputs. The workspace is only read here.
 */
#include "calculators/loan_cost_figures.h"

#include <algorithm>
#include <vector>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// The plain schedule of the loan's amount at `yearlyRate` over its term, at its level payment;
// no rows for a term without payments.
Schedule BuildOffer(const FixedLoan& loan, double yearlyRate, int rowLimit) {
  const int count = loan.TermYears * loan.PaymentsPerYear;
  const double rate = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
  const std::optional<double> payment = LoanPayment(loan.LoanAmount, rate, count);
  if (!payment) {
    // Without a payment the schedule still carries the loan's terms, so LoanCosts can query it
    // like any other; Payment keeps its default.
    return Schedule(ScheduleLoan{.Principal = loan.LoanAmount,
                                 .YearlyRate = yearlyRate,
                                 .PeriodRate = rate,
                                 .PaymentsPerYear = loan.PaymentsPerYear,
                                 .TermYears = loan.TermYears});
  }
  return BuildStandardSchedule(loan, *payment, yearlyRate, rowLimit);
}

}  // namespace

double PointsCost(double pointsPercent, double loanAmount) {
  // 1.5 points on 200000 cost 1.5 * 200000 / 100 = 3000.
  return pointsPercent * loanAmount / 100;
}

double OtherPrepaidCharges(const ClosingCosts& c) {
  return c.MortgageInsurancePremium + c.InterestAdjustment + c.OtherFinancingExpenses;
}

double PrepaidChargesOf(const Workspace& ws) {
  // The test is for a sum being present, not for its value: a typed 0 counts and replaces the loan
  // discount as well as the other charges.
  if (ws.costs.PrepaidFinanceCharges) {
    return *ws.costs.PrepaidFinanceCharges;
  }
  return PointsCost(ws.closing.LoanDiscountPercent, ws.loan.LoanAmount) +
         OtherPrepaidCharges(ws.closing);
}

double WorksheetPrice(const Workspace& ws) {
  const ClosingCosts& c = ws.closing;
  const double financed = 1 - c.DownPaymentFraction;
  // A down payment of 100 % would divide by zero below. Otherwise a loan of 160000 with 0.2 down
  // and nothing assumed gives 160000 / 0.8 = 200000.
  if (financed == 0) {
    return c.PurchasePrice;
  }
  return (ws.loan.LoanAmount + c.AssumedLoanAmount) / financed;
}

AffordInputs AffordInputsOf(const Workspace& ws) {
  const QualifyingValues& q = ws.qualifying;
  // The worksheet holds the down payment as a fraction, so 0.2 is passed as 20 with downIsPercent
  // set.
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

LoanCostFigures LoanCosts(const Workspace& ws, std::optional<double> price, int rowLimit) {
  LoanCostFigures f;
  const FixedLoan& loan = ws.loan;
  const int perYear = loan.PaymentsPerYear;
  const Schedule loan1 = BuildOffer(loan, loan.YearlyRate, rowLimit);
  f.payment = loan1.Loan().Payment;
  f.neverPaidOff = loan1.NeverPaysOff();
  // Reaching the limit is not enough: a loan paid off exactly in the last row allowed is complete
  // and is not flagged.
  f.beyondRowLimit = loan1.AtRowLimit() && StillOwing(loan1.BalanceLeft());
  f.prepaid = PrepaidChargesOf(ws);
  f.price = RoundCents(price.value_or(WorksheetPrice(ws)));
  f.disclosure = Disclose(SchedulePayments(loan1), perYear, loan.LoanAmount, f.prepaid);
  f.pmi = PmiFor(loan1, f.price, ws.costs.PmiRate);
  const QualifyingValues& q = ws.qualifying;
  f.full = FullPaymentOf(f.payment, q.YearlyPropertyTaxes, q.YearlyHomeInsurance,
                         f.pmi.applies ? f.pmi.perPayment : 0.0, ws.costs.AssociationFee, perYear);

  // Loan 2 pays its own points where loan 1 pays the worksheet's loan discount; the other
  // prepaid charges are the same for both.
  const double points1 = PointsCost(ws.closing.LoanDiscountPercent, loan.LoanAmount);
  const double points2 = PointsCost(ws.comparison.Loan2Points, loan.LoanAmount);
  // A typed prepaid sum may be smaller than loan 1's points. With points of 2000, a sum of 2500
  // leaves 500 of other charges, while 1200 leaves 0 and not -800.
  const double others = std::max(0.0, f.prepaid - points1);
  const Schedule loan2 = BuildOffer(loan, ws.comparison.Loan2Rate, rowLimit);
  const std::vector<double> interest1 = ScheduleInterestToDate(loan1);
  const std::vector<double> interest2 = ScheduleInterestToDate(loan2);
  f.apr2 = ActuarialApr(SchedulePayments(loan2), perYear,
                        RoundCents(loan.LoanAmount - points2 - others));
  f.breakEven = BreakEvenPayment({interest1, points1, loan.YearlyRate},
                                 {interest2, points2, ws.comparison.Loan2Rate});
  f.afford = LargestLoan(AffordInputsOf(ws));
  return f;
}

}  // namespace quill
