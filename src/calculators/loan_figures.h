// What the calculator windows compute, apart from showing it: the fixed-rate windows'
// recomputes, the qualifying window's limits and the loan comparison's offers. The windows call
// these on every pass, and the command line calls the same functions, so both give the same
// cents.
#pragma once

#include "loanmath/loan_costs.h"
#include "workspace/workspace.h"

namespace quill {

// The payment window: period rate and count from the rate and term, and the level payment
// raised to the cent. False (payment 0) for a term without payments.
bool RecomputePayment(FixedLoan& loan);

// The loan-amount window: period rate and count from the rate and term, and the amount that
// loan.RegularPayment repays over them.
void RecomputeLoanAmount(FixedLoan& loan);

// The number-of-payments window: the period rate, the count of payments that pay off the loan
// (the rows of the schedule with that payment) and the term in whole years of that count.
// False, with the count and the term left as they were, when there is no count: the payment
// never pays the loan off, or would take more payments than a count holds.
bool RecomputePaymentCount(FixedLoan& loan);

// QualifyingLimit (the smaller of the housing and the debt limit) lives with the loan-costs
// math, whose affordability solve uses the same rule.

// The qualifying window's results: the largest monthly payments the housing and the debt ratio
// allow, their QualifyingLimit, and the largest fixed-rate and adjustable-rate loans that the
// limit carries over loan.PaymentCount payments (spread over the payment periods of a year);
// both loans 0 when the limit leaves no room.
struct QualifyingFigures {
  double taxesAndInsurance = 0;  // a month's share of the yearly taxes and insurance
  double maxPrincipalInterest = 0;
  double maxDebtPayment = 0;
  double limit = 0;
  bool noRoom = false;  // limit <= 0
  double fixedRateLoan = 0;
  double adjustableRateLoan = 0;
};
QualifyingFigures QualifyingResults(const Workspace& ws);

// One offer of the loan comparison as last computed.
struct ComparisonOffer {
  bool stale = true;  // an input changed since: recomputed by the next UpdateComparison
  double totalInterest = 0;
  double effectiveInterest = 0;  // the rate plus the points spread over the spread years
  double pointsCost = 0;
  bool neverPaidOff = false;  // the payment does not exceed the interest: no total interest
};

// Loan 1 (the current loan with the closing-cost loan discount as its points) and loan 2.
struct LoanComparison {
  ComparisonOffer loan1;
  ComparisonOffer loan2;
};

// Recomputes the stale offers, loan 1 first: its payment into loan.RegularPayment, loan 2's
// into comparison.Loan2Payment (over the count loan 1's schedule left when it was rebuilt too),
// each offer's schedule built into the table for its total interest; then both points costs.
// The table is left marked as not reusable by the schedule screens. Returns how many of the
// recomputed offers had no payment (a term without payments): the window rings for each. An
// offer whose payment never pays the loan off is marked so, and leaves the count as it was.
int UpdateComparison(Workspace& ws, LoanComparison& offers);

}  // namespace quill
