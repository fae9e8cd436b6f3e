// The arithmetic of the closing-cost worksheet: the category totals, the two loan fees that
// follow the new loan, the price derived from the loan and the cash needed at closing. Pure
// functions over the closing-cost values; the windows call them in the order they need.
#pragma once

#include "workspace/workspace.h"

namespace quill {

// Category 1 + 2 + 3 + 4 + 5 - 6, added in index order, then the credits subtracted.
double CashAtClosing(const ClosingCosts& c);

// ClosingCostAmount and LoanDiscountAmount from their percentages of `loanAmount`.
void UpdateLoanFees(ClosingCosts& c, double loanAmount);

// CategoryTotal[2] to [6], each from its items in their fixed order.
void SumFinancingExpenses(ClosingCosts& c);
void SumPrepaidItems(ClosingCosts& c);
void SumEscrowItems(ClosingCosts& c);
void SumMiscellaneous(ClosingCosts& c);
void SumCredits(ClosingCosts& c);

// What opening the worksheet brings up to date: the purchase price from the loan, the assumed
// loans and the down-payment fraction; the loan fees; totals 1 to 4 (5 and 6 keep their values).
// With a down payment of 100 % no price follows from the loan, and the previous price stays.
void PrepareWorksheet(ClosingCosts& c, double loanAmount);

}  // namespace quill
