// What a loan really costs: the annual percentage rate by the actuarial method with the other
// figures of a lender's disclosure, the mortgage insurance a loan above 80 % of the price
// carries, the payment from which lower-rate points pay for themselves, and the largest loan an
// income carries. Pure functions over schedule rows and plain numbers.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "loanmath/loan.h"

namespace quill {

// The payment of every row of the schedule in the table, rows 1 to ScheduleRows, in order.
std::vector<double> SchedulePayments(const Schedule& t);

// The nominal yearly rate in percent (the period rate times `perYear`, times 100) at which the
// present value of `payments` (payment k due k periods after the loan is made) equals
// `amountFinanced`. Solved by Newton's method kept inside a bracket of the root, to the
// precision of a double. None without payments, for a positive-less amount financed, or when
// the payments add up to less than it (the rate would be negative).
std::optional<double> ActuarialApr(std::span<const double> payments, int perYear,
                                   double amountFinanced);

// The present value of `payments` at `periodRate` per period.
double PresentValue(std::span<const double> payments, double periodRate);

// The four figures of a lender's disclosure.
struct Disclosure {
  double amountFinanced = 0;   // the loan less the prepaid finance charges
  double financeCharge = 0;    // total of payments less amount financed
  double totalOfPayments = 0;  // every payment of the schedule
  std::optional<double> apr;   // percent; none when no rate exists
};
Disclosure Disclose(std::span<const double> payments, int perYear, double loanAmount,
                    double prepaidFinanceCharges);

// Private mortgage insurance of a loan: a yearly rate of the original loan amount, carried by
// every payment up to and including the one after which the scheduled balance first reaches
// 78 % of the price. A loan at or below 80 % of the price carries none, nor does a rate that
// comes to less than a cent a payment.
struct PmiTerms {
  bool applies = false;
  double perPayment = 0;           // to the cent
  int lastPayment = 0;             // the payment after which the balance reaches 78 %
  std::optional<int> cancellable;  // the payment after which the balance reaches 80 %
  double total = 0;                // perPayment times lastPayment
};
PmiTerms PmiFor(const Schedule& t, double price, double yearlyRatePercent);

// Whether a loan of `loanAmount` needs mortgage insurance at `price`: above 80 % of it.
bool NeedsPmi(double loanAmount, double price);

// One payment with everything it carries, each line to the cent, and their total.
struct FullPayment {
  double principalInterest = 0;
  double taxes = 0;
  double insurance = 0;
  double pmi = 0;
  double associationFee = 0;
  double total = 0;
};
// `yearlyTaxes` and `yearlyInsurance` spread over the `perYear` payments of a year; the
// association fee is monthly and counts for its share of a year per payment.
FullPayment FullPaymentOf(double principalInterest, double yearlyTaxes, double yearlyInsurance,
                          double pmi, double monthlyAssociationFee, int perYear);

// Points against rate: the first payment number from which the offer with the lower rate has
// cost no more in total (its points plus the interest paid to date) than the other offer; none
// when that does not happen within either schedule. Each offer is its rows' interest to date
// and its points cost. Past a schedule's last row its interest to date stays at its total.
struct OfferCost {
  std::span<const double> interestToDate;  // payment k at index k - 1
  double pointsCost = 0;
  double yearlyRate = 0;
};
std::optional<int> BreakEvenPayment(const OfferCost& a, const OfferCost& b);

// The interest to date of rows 1 to ScheduleRows, in order.
std::vector<double> ScheduleInterestToDate(const Schedule& t);

// The largest monthly payment a borrower qualifies for: a lender requires both the housing ratio
// and the total-debt ratio to hold, so the smaller of the two limits. At or below zero the debts
// leave no room for a loan payment.
double QualifyingLimit(double housingLimit, double debtLimit);

// The largest monthly housing payment (principal, interest, taxes, insurance, mortgage
// insurance, association fee) both ratios allow: the QualifyingLimit of the housing ratio's
// share of the income and the debt ratio's share less the current debts.
double HousingPaymentLimit(double monthlyIncome, double monthlyDebts, double housingRatio,
                           double debtRatio);

// How much house fits: the largest loan (to the cent) whose full payment meets both ratios,
// and the price it buys with the down payment.
struct AffordInputs {
  double monthlyIncome = 0;
  double monthlyDebts = 0;
  double yearlyTaxes = 0;
  double yearlyInsurance = 0;
  double monthlyAssociationFee = 0;
  double housingRatio = 0;
  double debtRatio = 0;
  double yearlyRate = 0;  // percent
  int termYears = 0;
  int perYear = 12;
  double pmiRate = 0;  // yearly percent of the loan
  // The down payment: an amount, or (when `downIsPercent`) a percent of the price below 100.
  double down = 0;
  bool downIsPercent = false;
};
struct Affordability {
  double paymentLimit = 0;  // the monthly housing payment limit
  double loan = 0;
  double price = 0;
  bool pmi = false;  // the loan carries mortgage insurance
  FullPayment payment;
};
Affordability LargestLoan(const AffordInputs& in);

}  // namespace quill
