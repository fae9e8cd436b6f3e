// The two category windows tied to the new loan: the down payment, which derives the loan (and
// writes it back for every calculator and schedule), and the financing expenses, whose two loan
// fees are kept in step with their percentages of the loan.
#include <array>
#include <vector>

#include "closing/category_form.h"
#include "closing/category_windows.h"
#include "closing/closing_values.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr WindowRect kDownPaymentRect{25, 11, 62, 17};

class DownPaymentForm : public CategoryForm {
 public:
  using CategoryForm::CategoryForm;

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }

  std::string FieldText(int number) const override {
    const ClosingCosts& c = ctx_.ws.closing;
    switch (number) {
      case 1:
        return FormatFixed(c.PurchasePrice, 10, 2);
      case 2:
        return FormatFixed(c.AssumedLoanAmount, 10, 2);
      case 3:
        return FormatFixed(ctx_.ws.loan.LoanAmount, 10, 2);
      case 4:
        // Stored as a fraction, shown as a whole percentage: 0.2 appears as 20.
        return FormatFixed(100 * c.DownPaymentFraction, 2, 0);
      default:
        return FormatFixed(c.CategoryTotal[1], 10, 2);
    }
  }

  // Rewrites all five fields, because storing one can change several others.
  void ShowResults() override {
    for (int n = 1; n <= FieldCount(); ++n) {
      const FormField f = Field(n);
      WriteText(f.column, f.row, FieldText(n));
    }
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    ClosingCosts& c = ctx_.ws.closing;
    // References into the workspace: an assignment below changes the loan and the category total
    // themselves, not copies.
    double& loan = ctx_.ws.loan.LoanAmount;
    double& down = c.CategoryTotal[1];
    switch (number) {
      case 1:
        c.PurchasePrice = value;
        // The percentage holds and the amounts follow. A price of 200000 at 0.2 with 10000 assumed
        // gives 40000 down and a loan of 150000.
        down = c.PurchasePrice * c.DownPaymentFraction;
        loan = c.PurchasePrice - c.AssumedLoanAmount - down;
        FollowLoan();
        break;
      case 2:
        // Only the loan moves; its fees follow at the next change of another field.
        c.AssumedLoanAmount = value;
        // The down payment keeps its amount, so 5000 more assumed means 5000 less to borrow.
        loan = c.PurchasePrice - c.AssumedLoanAmount - down;
        break;
      case 3:
        // The down payment absorbs the difference; the percentage stays as it was.
        loan = value;
        FollowLoan();
        // In the example of case 1, typing a loan of 160000 leaves 30000 down while the fraction
        // is still 0.2.
        down = c.PurchasePrice - c.AssumedLoanAmount - loan;
        break;
      case 4:
        c.DownPaymentFraction = value / 100;
        down = c.PurchasePrice * c.DownPaymentFraction;
        loan = c.PurchasePrice - c.AssumedLoanAmount - down;
        FollowLoan();
        break;
      default:
        down = value;
        if (c.PurchasePrice != 0) {  // without a price the previous percentage stays
          // 30000 down on a price of 200000 makes 0.15. The typed amount stands and is not
          // recomputed from the fraction.
          c.DownPaymentFraction = down / c.PurchasePrice;
        }
        loan = c.PurchasePrice - c.AssumedLoanAmount - down;
        FollowLoan();
        break;
    }
  }

  void DrawLabels() override {
    // One row per item; the percentage field sits in the leading blanks of its own label.
    int row = 2;
    for (const ClosingItem& item : ItemsOf(1)) {
      ctx_.screen.WriteAt(1, row++, RightAlignedLabel(item.label, kAmountColumn - 1));
    }
    WriteExitHint(ctx_.screen, ctx_.ws.colors, row + 1, "              Esc");
  }

 private:
  static constexpr int kAmountColumn = 27;
  // Price, loans assumed, new loan, percentage down and cash down payment.
  static constexpr std::array<FormField, 5> kFields = {{{kAmountColumn, 2, 10, 2},
                                                        {kAmountColumn, 3, 10, 2},
                                                        {kAmountColumn, 4, 10, 2},
                                                        {2, 5, 2},
                                                        {kAmountColumn, 5, 10, 2}}};

  void WriteText(int column, int row, const std::string& text) {
    const Colors& colors = ctx_.ws.colors;
    ctx_.screen.SetColors(colors.NormalColor, colors.PopupBackground);
    ctx_.screen.WriteAt(column, row, text);
  }

  void FollowLoan() {
    UpdateLoanFees(ctx_.ws.closing, ctx_.ws.loan.LoanAmount);
    SumCategory(ctx_.ws.closing, 2);
  }
};

constexpr WindowRect kFinancingRect{15, 12, 77, 22};

class FinancingForm : public CategoryForm {
 public:
  explicit FinancingForm(Context& ctx) : CategoryForm(ctx), items_(ItemsOf(2)) {
    // An amount set by a percentage shares the percentage's row, the figure inside its label.
    int row = 2;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].kind == ItemKind::kPercent) {
        const PercentRowLabel label = PercentRow(items_[i], items_[i + 1], kAmountColumn - 1);
        const int column = static_cast<int>(label.before.size()) + 1;
        fields_.push_back({column, row, kPercentWidth, 1});
      } else {
        fields_.push_back({kAmountColumn, row++, 10, 2});
      }
    }
  }

  int FieldCount() const override { return static_cast<int>(fields_.size()); }
  FormField Field(int number) const override { return fields_[Index(number)]; }

  std::string FieldText(int number) const override {
    const FormField f = Field(number);
    return FormatFixed(Value(number), f.width, f.decimals);
  }

  void ShowResults() override {
    for (int n = 1; n <= FieldCount(); ++n) {
      const FormField f = Field(n);
      WriteItem(f.column, f.row, Value(n), f.width, f.decimals);
    }
    WriteTotal(kAmountColumn, TotalRow(), ctx_.ws.closing.CategoryTotal[2]);
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    ClosingCosts& c = ctx_.ws.closing;
    const double loan = ctx_.ws.loan.LoanAmount;
    const std::size_t i = Index(number);
    c.*items_[i].value = value;
    // A percentage sets its amount; an amount sets its percentage, except without a loan.
    if (items_[i].kind == ItemKind::kPercent) {
      c.*items_[i + 1].value = c.*items_[i].value * loan / 100;
    } else if (i > 0 && items_[i - 1].kind == ItemKind::kPercent && loan != 0) {
      c.*items_[i - 1].value = c.*items_[i].value * 100 / loan;
    }
    SumCategory(c, 2);
  }

  void DrawLabels() override {
    Screen& s = ctx_.screen;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const int row = fields_[i].row;
      if (items_[i].kind == ItemKind::kPercent) {
        const PercentRowLabel label = PercentRow(items_[i], items_[i + 1], kAmountColumn - 1);
        s.WriteAt(1, row, label.before);
        s.WriteAt(fields_[i].column + kPercentWidth, row, label.after);
        ++i;
      } else {
        s.WriteAt(1, row, RightAlignedLabel(items_[i].label, kAmountColumn - 1));
      }
    }
    WriteTotalRule(ctx_.screen, ctx_.ws.colors, kAmountColumn, TotalRow() - 1);
    s.WriteAt(1, TotalRow(), RightAlignedLabel(kClosingCategory[2].totalLabel, kAmountColumn - 1));
    WriteExitHint(ctx_.screen, ctx_.ws.colors, TotalRow() + 2, "                         Esc");
  }

 private:
  static constexpr int kAmountColumn = 50;

  static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }
  int TotalRow() const { return fields_.back().row + 2; }
  double Value(int number) const { return ctx_.ws.closing.*items_[Index(number)].value; }

  std::span<const ClosingItem> items_;
  std::vector<FormField> fields_;
};

}  // namespace

void EditDownPayment(Context& ctx) {
  DownPaymentForm form(ctx);
  RunCategoryWindow(ctx, kDownPaymentRect, " Down Payment Calculation ", form);
}

void EditFinancingExpenses(Context& ctx) {
  // The fees always open matching the current loan.
  UpdateLoanFees(ctx.ws.closing, ctx.ws.loan.LoanAmount);
  SumCategory(ctx.ws.closing, 2);
  FinancingForm form(ctx);
  RunCategoryWindow(ctx, kFinancingRect, " Financing Expense Calculation ", form);
}

}  // namespace quill
