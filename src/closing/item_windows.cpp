// The four category windows that are plain lists of amounts with their total: prepaid items,
// escrow items, miscellaneous and credits. One table per window gives its rectangle, title,
// labels, amount column and items; the total is summed anew after every field.
#include <array>

#include "closing/category_form.h"
#include "closing/category_windows.h"
#include "closing/closing_values.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kMaxItems = 5;

struct ItemListWindow {
  const char* title;
  WindowRect rect;
  int count;  // the fields, on rows 2 to count + 1
  std::array<const char*, kMaxItems> labels;
  std::array<double ClosingCosts::*, kMaxItems> items;
  const char* total_label;  // on row count + 3, under the line of row count + 2
  int column;               // of the amounts; the labels start in column 1
  int category;
  void (*sum)(ClosingCosts&);
};

// Every list window ends with the same exit hint, two rows below its total.
constexpr const char* kExitHint = "                         Esc";

constexpr ItemListWindow kPrepaidItems = {
    " Prepaid Items Calculation ",
    {10, 12, 77, 21},
    5,
    {"  Purchaser's Prorata Share of Prepaid Property Taxes: ",
     "                Cost of Hazard Insurance for One Year: ",
     "                      Interest Adjustment on New Loan: ",
     "                     Next Payment Due on Loan Assumed: ",
     "                                  Other Prepaid Items: "},
    {&ClosingCosts::PrepaidPropertyTaxes, &ClosingCosts::HazardInsurancePremium,
     &ClosingCosts::InterestAdjustment, &ClosingCosts::AssumedLoanNextPayment,
     &ClosingCosts::OtherPrepaidItems},
    "                        Total Estimated Prepaid Items: ",
    56,
    3,
    SumPrepaidItems,
};

constexpr ItemListWindow kEscrowItems = {
    " Escrow Calculation ",
    {15, 12, 77, 21},
    5,
    {"  Dollar Value of Seller's Escrow (if Purchased): ",
     "                          Tax Escrow on New Loan: ",
     "            Hazard Insurance Escrow for New Loan: ",
     " PMI Escrow (if Full Payment NOT Paid at Closing: ",
     "                                           Other: "},
    {&ClosingCosts::SellerEscrowValue, &ClosingCosts::TaxEscrow,
     &ClosingCosts::HazardInsuranceEscrow, &ClosingCosts::PmiEscrow, &ClosingCosts::OtherEscrow},
    "                          Total Estimated Escrow: ",
    51,
    4,
    SumEscrowItems,
};

// Two fields: moving on and moving back both go to the other one.
constexpr ItemListWindow kMiscellaneous = {
    " Miscellaneous Calculation ",
    {23, 12, 77, 18},
    2,
    {"             Personal Property Purchase: ", "                                  Other: ",
     nullptr, nullptr, nullptr},
    {&ClosingCosts::PersonalPropertyPurchase, &ClosingCosts::OtherMiscellaneous, nullptr, nullptr,
     nullptr},
    " Total Estimated Miscellaneous Expenses: ",
    42,
    5,
    SumMiscellaneous,
};

constexpr ItemListWindow kCredits = {
    " Credits Calculation ",
    {15, 12, 77, 21},
    5,
    {"                           Earnest Money Deposit: ",
     " Seller's Prorata Share of Unpaid Property Taxes: ",
     "               Accrued Interest on Seller's Loan: ",
     "       Purchaser's Prorata Share of Prepaid Rent: ",
     "                                           Other: "},
    {&ClosingCosts::EarnestMoneyDeposit, &ClosingCosts::SellerTaxShare,
     &ClosingCosts::SellerLoanInterest, &ClosingCosts::PrepaidRentShare,
     &ClosingCosts::OtherCredits},
    "                         Total Estimated Credits: ",
    51,
    6,
    SumCredits,
};

class ItemListForm : public CategoryForm {
 public:
  ItemListForm(Context& ctx, const ItemListWindow& window) : CategoryForm(ctx), w_(window) {}

  int FieldCount() const override { return w_.count; }
  FormField Field(int number) const override { return {w_.column, number + 1, 10, 2}; }
  std::string FieldText(int number) const override { return FormatFixed(Item(number), 10, 2); }

  void ShowResults() override {
    for (int n = 1; n <= w_.count; ++n) {
      WriteItem(w_.column, n + 1, Item(n));
    }
    WriteTotal(w_.column, w_.count + 3, ctx_.ws.closing.CategoryTotal[w_.category]);
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    ctx_.ws.closing.*w_.items[number - 1] = value;
    w_.sum(ctx_.ws.closing);
  }

  void DrawLabels() {
    Screen& s = ctx_.screen;
    for (int n = 1; n <= w_.count; ++n) {
      s.WriteAt(1, n + 1, w_.labels[n - 1]);
    }
    WriteTotalRule(ctx_, w_.column, w_.count + 2);
    s.WriteAt(1, w_.count + 3, w_.total_label);
    WriteExitHint(ctx_, w_.count + 5, kExitHint);
  }

 private:
  double Item(int number) const { return ctx_.ws.closing.*w_.items[number - 1]; }

  const ItemListWindow& w_;
};

void EditItemList(Context& ctx, const ItemListWindow& window) {
  OpenCategoryWindow(ctx, window.rect, window.title);
  ItemListForm form(ctx, window);
  form.DrawLabels();
  RunCategoryForm(ctx, form);
}

}  // namespace

void EditPrepaidItems(Context& ctx) { EditItemList(ctx, kPrepaidItems); }
void EditEscrowItems(Context& ctx) { EditItemList(ctx, kEscrowItems); }
void EditMiscellaneous(Context& ctx) { EditItemList(ctx, kMiscellaneous); }
void EditCredits(Context& ctx) { EditItemList(ctx, kCredits); }

}  // namespace quill
