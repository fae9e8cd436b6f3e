/*
 * Computes the values of the closing-cost worksheet that depend on others, and formats the labels
 * of its rows. Amounts are reached through the member pointers in the item tables, so the order of
 * those tables matters to the code.
 */
#include "closing/closing_values.h"

#include <algorithm>
#include <utility>

namespace quill {

// Category 6 is subtracted, the other five are added.
double CashAtClosing(const ClosingCosts& c) {
  const auto& t = c.CategoryTotal;
  return t[1] + t[2] + t[3] + t[4] + t[5] - t[6];
}

void UpdateLoanFees(ClosingCosts& c, double loanAmount) {
  const std::span<const ClosingItem> items = ItemsOf(2);
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].kind == ItemKind::kPercent) {
      // A 1.5 percent fee on a loan of 200000 sets the following item to 3000.
      c.*items[i + 1].value = c.*items[i].value * loanAmount / 100;
    }
  }
}

void SumCategory(ClosingCosts& c, int category) {
  bool first = true;
  double total = 0;
  for (const ClosingItem& item : ItemsOf(category)) {
    // Percentages and fractions are left out, since they are not money; a category without amounts
    // totals 0.
    if (item.kind == ItemKind::kAmount) {
      total = first ? c.*item.value : total + c.*item.value;
      first = false;
    }
  }
  c.CategoryTotal[static_cast<std::size_t>(category)] = total;
}

// Works back from the loan to the price: 180000 with nothing assumed and 0.1 down gives 180000 /
// 0.9 = 200000, and a category 1 total of 20000. With a fraction of 1 the old price stays,
// avoiding a division by zero. Fees are updated before category 2 is summed, as its total includes
// them. Totals 5 and 6 are not touched.
void PrepareWorksheet(ClosingCosts& c, double loanAmount) {
  const double financed = 1 - c.DownPaymentFraction;
  if (financed != 0) {
    c.PurchasePrice = (loanAmount + c.AssumedLoanAmount) / financed;
  }
  UpdateLoanFees(c, loanAmount);
  SumCategory(c, 2);
  c.CategoryTotal[1] = c.PurchasePrice - c.AssumedLoanAmount - loanAmount;
  SumCategory(c, 3);
  SumCategory(c, 4);
}

std::string RightAlignedLabel(std::string_view text, int width) {
  // The 2 is for ": ". Seven letters in width 12 get 3 blanks; a text too long for the width is
  // not cut.
  const int blanks = std::max(0, width - static_cast<int>(text.size()) - 2);
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text) + ": ";
}

PercentRowLabel PercentRow(const ClosingItem& percent, const ClosingItem& amount, int width) {
  const std::string before = std::string(percent.label) + " ";
  // Width 0 adds no blanks, leaving just the label and its colon.
  std::string after = " " + RightAlignedLabel(amount.label, 0);
  const int blanks =
      std::max(0, width - kPercentWidth - static_cast<int>(before.size() + after.size()));
  return {std::string(static_cast<std::size_t>(blanks), ' ') + before, std::move(after)};
}

}  // namespace quill
