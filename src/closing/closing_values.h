// The arithmetic of the closing-cost worksheet: the category totals, the two loan fees that
// follow the new loan, the price derived from the loan and the cash needed at closing. Pure
// functions over the closing-cost values; the windows call them in the order they need.
#pragma once

#include <string>

#include "workspace/closing_costs.h"

namespace quill {

// Category 1 + 2 + 3 + 4 + 5 - 6, added in index order, then the credits subtracted.
double CashAtClosing(const ClosingCosts& c);

// Every amount set by a percentage of the loan (closing costs, loan discount) from it.
void UpdateLoanFees(ClosingCosts& c, double loanAmount);

// CategoryTotal[category] (2 to 6) from the category's amounts, added in their order.
void SumCategory(ClosingCosts& c, int category);

// What opening the worksheet brings up to date: the purchase price from the loan, the assumed
// loans and the down-payment fraction; the loan fees; totals 1 to 4 (5 and 6 keep their values).
// With a down payment of 100 % no price follows from the loan, and the previous price stays.
void PrepareWorksheet(ClosingCosts& c, double loanAmount);

// `text` and ": ", with blanks before it to `width` characters, as item and total labels stand
// before their figures.
std::string RightAlignedLabel(std::string_view text, int width);

// The row of a percentage of the loan and the amount it sets, `width` characters up to the
// amount: the text before the percentage's figure (4 wide) and the text after it.
struct PercentRowLabel {
  std::string before;
  std::string after;
};
PercentRowLabel PercentRow(const ClosingItem& percent, const ClosingItem& amount, int width);
inline constexpr int kPercentWidth = 4;

}  // namespace quill
