// What the current loan really costs, from the values the other windows hold: the disclosure
// figures with the prepaid finance charges of the closing-cost worksheet, the full payment with
// the qualifying window's taxes and insurance and the mortgage insurance, the points break-even
// against the loan comparison's loan 2 and the largest price the qualifying income carries.
// The loan-costs window and the command line both compute with these.
#pragma once

#include <optional>

#include "loanmath/limits.h"
#include "loanmath/loan_costs.h"
#include "workspace/workspace.h"

namespace quill {

// The loan discount on `loanAmount` at the worksheet's percentage.
double PointsCost(double pointsPercent, double loanAmount);

// The prepaid finance charges of the worksheet besides the loan discount: the mortgage
// insurance premium paid at closing, the interest adjustment and the other financing expenses.
double OtherPrepaidCharges(const ClosingCosts& c);

// The worksheet's prepaid finance charges for the current loan: its loan discount and the
// others; or the sum typed in the loan-costs window, once one was.
double PrepaidChargesOf(const Workspace& ws);

// The purchase price as the worksheet derives it from the current loan (its down payment and
// assumed loans); the worksheet's own price when the down payment is 100 %.
double WorksheetPrice(const Workspace& ws);

struct LoanCostFigures {
  double payment = 0;  // the level payment of the current loan
  // The current loan's payment does not exceed its interest: no figure of its schedule (the
  // payment, its totals, the APR, the mortgage insurance, the break-even) exists.
  bool neverPaidOff = false;
  // Its schedule needs more rows than the row limit: the rows built are not the whole loan, so
  // no figure of its schedule is shown either.
  bool beyondRowLimit = false;
  double prepaid = 0;  // the prepaid finance charges counted
  double price = 0;
  Disclosure disclosure;
  PmiTerms pmi;
  FullPayment full;
  // Against the loan comparison's loan 2 (its rate and points, the other charges the same).
  std::optional<double> apr2;
  std::optional<int> breakEven;
  Affordability afford;
};

// Everything for the current loan over its term (its own schedules of up to `rowLimit` rows,
// built apart from the one the schedule screens reuse). `price` replaces the worksheet's price
// when given.
LoanCostFigures LoanCosts(const Workspace& ws, std::optional<double> price = std::nullopt,
                          int rowLimit = kMaxScheduleRows);

// The affordability inputs of the current values: the qualifying window's income, debts,
// taxes, insurance and ratios, the current loan's rate and term, the worksheet's down payment
// in percent, and the loan-costs window's mortgage insurance rate and association fee.
AffordInputs AffordInputsOf(const Workspace& ws);

}  // namespace quill
