// The closing-cost worksheet's values and the one list of its items: which category each item
// belongs to, its label, where its value is kept and where the configuration file gives it.
// The windows, the printout, the CSV export, the category sums and the configuration reader all
// walk this list.
#pragma once

#include <array>
#include <span>

namespace quill {

struct ClosingCosts {
  double PurchasePrice = 100000;
  double DownPaymentFraction = 0.05;
  double AssumedLoanAmount = 0;
  // Financing
  double ClosingCostPercent = 1;
  double ClosingCostAmount = 0;
  double LoanDiscountPercent = 2;
  double LoanDiscountAmount = 0;
  double MortgageInsurancePremium = 950;
  double TransferFees = 0;
  double IntangiblesTax = 0;
  double OtherFinancingExpenses = 0;
  // Prepaid items
  double PrepaidPropertyTaxes = 1000;
  double HazardInsurancePremium = 200;
  double InterestAdjustment = 0;
  double AssumedLoanNextPayment = 0;
  double OtherPrepaidItems = 0;
  // Escrow items
  double SellerEscrowValue = 0;
  double TaxEscrow = 1000;
  double HazardInsuranceEscrow = 200;
  double PmiEscrow = 0;
  double OtherEscrow = 0;
  // Miscellaneous
  double PersonalPropertyPurchase = 0;
  double OtherMiscellaneous = 0;
  // Credits
  double EarnestMoneyDeposit = 500;
  double SellerTaxShare = 0;
  double SellerLoanInterest = 0;
  double PrepaidRentShare = 0;
  double OtherCredits = 0;
  // CategoryTotal[1..6]; index 0 unused. Total 1 is the cash down payment.
  std::array<double, 7> CategoryTotal{};
};

inline constexpr int kClosingCategories = 6;

// The six categories, numbered 1 to 6 as CategoryTotal is.
struct ClosingCategory {
  const char* heading;     // the worksheet's line, the printout's heading, the CSV's section
  const char* totalLabel;  // the line of the category's total in its window and the printout
  const char* totalKey;    // the total's name in the CSV export
};

inline constexpr std::array<ClosingCategory, kClosingCategories + 1> kClosingCategory = {{
    {nullptr, nullptr, nullptr},
    {"Down Payment", "Cash Down Payment", "cash_down_payment"},
    {"Financing Expenses", "Total Estimated Financing Expenses", "financing_expenses"},
    {"Prepaid Items", "Total Estimated Prepaid Items", "prepaid_items"},
    {"Escrow Items", "Total Estimated Escrow", "escrow_items"},
    {"Miscellaneous", "Total Estimated Miscellaneous Expenses", "miscellaneous"},
    {"Credits", "Total Estimated Credits", "credits"},
}};

enum class ItemKind {
  kAmount,    // an amount its category's total adds up
  kPercent,   // a percentage of the new loan; it sets the amount of the next item
  kInput,     // a down-payment input: shown and exported, not added up
  kFraction,  // the down payment as a fraction of the price: an input shown as a percentage
  kNewLoan,   // the new loan amount, which the loan keeps (no value here)
};

// A place in the configuration file: the line and the position of the value on it. Line 0:
// the file does not give the value.
struct ConfigPlace {
  int line = 0;
  int position = 0;
};

struct ClosingItem {
  int category;
  ItemKind kind;
  // As the window and the printout show it, right-aligned before ": ". A percentage's label
  // stands before its figure, the label of the amount it sets after it.
  const char* label;
  const char* exportLabel;  // the CSV's item column; nullptr: the label
  // The command line's option for it, without the dashes ("price" for --price); nullptr for an
  // amount that its percentage sets.
  const char* option;
  double ClosingCosts::*value;
  ConfigPlace config;
  // A second place in the file that replaces the first one's value when the file reaches it.
  ConfigPlace configAgain{};
};

// Every item in the order of the windows, the printout and the export; within a configuration
// line the positions follow the same order.
inline constexpr ClosingItem kClosingItems[] = {
    {1, ItemKind::kInput, "Purchase Price", nullptr, "price", &ClosingCosts::PurchasePrice, {8, 1}},
    {1,
     ItemKind::kInput,
     "Amount of Loans Assumed",
     nullptr,
     "assumed-loans",
     &ClosingCosts::AssumedLoanAmount,
     {11, 1}},
    {1, ItemKind::kNewLoan, "Amount of New Loan", nullptr, "new-loan", nullptr, {}},
    {1,
     ItemKind::kFraction,
     "% Cash Down Payment",
     nullptr,
     "down-percent",
     &ClosingCosts::DownPaymentFraction,
     {8, 2}},

    {2,
     ItemKind::kPercent,
     "Closing Cost",
     nullptr,
     "closing-cost-percent",
     &ClosingCosts::ClosingCostPercent,
     {11, 2}},
    {2,
     ItemKind::kAmount,
     "% of Loan or Attorney's Fees",
     "Closing Costs or Attorney's Fees",
     nullptr,
     &ClosingCosts::ClosingCostAmount,
     {}},
    {2,
     ItemKind::kPercent,
     "Loan Discount",
     nullptr,
     "points",
     &ClosingCosts::LoanDiscountPercent,
     {11, 3}},
    {2,
     ItemKind::kAmount,
     "% of Loan",
     "Loan Discount",
     nullptr,
     &ClosingCosts::LoanDiscountAmount,
     {}},
    {2,
     ItemKind::kAmount,
     "Mortgage Insurance Premium Paid at Closing",
     nullptr,
     "mortgage-insurance",
     &ClosingCosts::MortgageInsurancePremium,
     {11, 5}},
    {2,
     ItemKind::kAmount,
     "Transfer Fees on Loan Assumption",
     nullptr,
     "transfer-fees",
     &ClosingCosts::TransferFees,
     {12, 1}},
    {2,
     ItemKind::kAmount,
     "Intangibles Tax (if not in Closing Costs)",
     "Intangibles Tax",
     "intangibles-tax",
     &ClosingCosts::IntangiblesTax,
     {12, 2}},
    {2,
     ItemKind::kAmount,
     "Other Financing Expenses",
     nullptr,
     "other-financing",
     &ClosingCosts::OtherFinancingExpenses,
     {16, 1}},

    {3,
     ItemKind::kAmount,
     "Purchaser's Prorata Share of Prepaid Property Taxes",
     nullptr,
     "prepaid-taxes",
     &ClosingCosts::PrepaidPropertyTaxes,
     {12, 3}},
    {3,
     ItemKind::kAmount,
     "Cost of Hazard Insurance for One Year",
     nullptr,
     "hazard-insurance",
     &ClosingCosts::HazardInsurancePremium,
     {12, 4}},
    {3,
     ItemKind::kAmount,
     "Interest Adjustment on New Loan",
     nullptr,
     "interest-adjustment",
     &ClosingCosts::InterestAdjustment,
     {13, 1}},
    {3,
     ItemKind::kAmount,
     "Next Payment Due on Loan Assumed",
     nullptr,
     "assumed-next-payment",
     &ClosingCosts::AssumedLoanNextPayment,
     {13, 2}},
    {3,
     ItemKind::kAmount,
     "Other Prepaid Items",
     nullptr,
     "other-prepaid",
     &ClosingCosts::OtherPrepaidItems,
     {16, 2}},

    {4,
     ItemKind::kAmount,
     "Dollar Value of Seller's Escrow (if Purchased)",
     "Dollar Value of Seller's Escrow",
     "seller-escrow",
     &ClosingCosts::SellerEscrowValue,
     {13, 3}},
    // The file gives the tax escrow twice; the later value is the one that stays.
    {4,
     ItemKind::kAmount,
     "Tax Escrow on New Loan",
     nullptr,
     "tax-escrow",
     &ClosingCosts::TaxEscrow,
     {13, 4},
     {15, 4}},
    {4,
     ItemKind::kAmount,
     "Hazard Insurance Escrow for New Loan",
     nullptr,
     "hazard-escrow",
     &ClosingCosts::HazardInsuranceEscrow,
     {14, 1}},
    {4,
     ItemKind::kAmount,
     "PMI Escrow (if Full Payment NOT Paid at Closing",
     "PMI Escrow",
     "pmi-escrow",
     &ClosingCosts::PmiEscrow,
     {14, 2}},
    {4, ItemKind::kAmount, "Other", nullptr, "other-escrow", &ClosingCosts::OtherEscrow, {16, 3}},

    {5,
     ItemKind::kAmount,
     "Personal Property Purchase",
     nullptr,
     "personal-property",
     &ClosingCosts::PersonalPropertyPurchase,
     {14, 3}},
    {5,
     ItemKind::kAmount,
     "Other",
     nullptr,
     "other-miscellaneous",
     &ClosingCosts::OtherMiscellaneous,
     {16, 4}},

    {6,
     ItemKind::kAmount,
     "Earnest Money Deposit",
     nullptr,
     "earnest-money",
     &ClosingCosts::EarnestMoneyDeposit,
     {14, 4}},
    {6,
     ItemKind::kAmount,
     "Seller's Prorata Share of Unpaid Property Taxes",
     nullptr,
     "seller-tax-share",
     &ClosingCosts::SellerTaxShare,
     {15, 1}},
    {6,
     ItemKind::kAmount,
     "Accrued Interest on Seller's Loan",
     nullptr,
     "seller-loan-interest",
     &ClosingCosts::SellerLoanInterest,
     {15, 2}},
    {6,
     ItemKind::kAmount,
     "Purchaser's Prorata Share of Prepaid Rent",
     nullptr,
     "prepaid-rent",
     &ClosingCosts::PrepaidRentShare,
     {15, 3}},
    {6, ItemKind::kAmount, "Other", nullptr, "other-credits", &ClosingCosts::OtherCredits, {16, 5}},
};

// The items of one category, in their order.
constexpr std::span<const ClosingItem> ItemsOf(int category) {
  std::size_t first = 0;
  while (first < std::size(kClosingItems) && kClosingItems[first].category != category) {
    ++first;
  }
  std::size_t last = first;
  while (last < std::size(kClosingItems) && kClosingItems[last].category == category) {
    ++last;
  }
  return std::span<const ClosingItem>(kClosingItems).subspan(first, last - first);
}

// The item's value; the new loan amount is the loan's, passed in as `newLoan`.
constexpr double ItemValue(const ClosingItem& item, const ClosingCosts& c, double newLoan) {
  return item.value != nullptr ? c.*item.value : newLoan;
}

}  // namespace quill
