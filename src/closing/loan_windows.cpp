// The two category windows tied to the new loan: the down payment, which derives the loan (and
// writes it back for every calculator and schedule), and the financing expenses, whose two loan
// fees are kept in step with their percentages of the loan.
#include <array>

#include "closing/category_form.h"
#include "closing/category_windows.h"
#include "closing/closing_values.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr WindowRect kDownPaymentRect{25, 11, 62, 17};

// Edits the workspace directly. Fields 1 to 5 are price, assumed loans, new loan, down-payment
// percentage and down payment; each Store leaves price = assumed loans + new loan + down payment.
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

  // Must run before the values are first shown: the label of row 5 starts with blanks that would
  // wipe out the percentage in column 2. The exit hint comes last because it leaves NormalColor
  // set.
  void DrawLabels() {
    Screen& s = ctx_.screen;
    s.WriteAt(1, 2, "          Purchase Price: ");
    s.WriteAt(1, 3, " Amount of Loans Assumed: ");
    s.WriteAt(1, 4, "      Amount of New Loan: ");
    s.WriteAt(1, 5, "     % Cash Down Payment: ");
    WriteExitHint(ctx_, 7, "              Esc");
  }

 private:
  // The percentage field sits in the leading blanks of its own label.
  static constexpr std::array<FormField, 5> kFields = {
      {{27, 2, 10, 2}, {27, 3, 10, 2}, {27, 4, 10, 2}, {2, 5, 2}, {27, 5, 10, 2}}};

  void WriteText(int column, int row, const std::string& text) {
    const Colors& colors = ctx_.ws.colors;
    ctx_.screen.SetColors(colors.NormalColor, colors.PopupBackground);
    ctx_.screen.WriteAt(column, row, text);
  }

  // Call after the loan has its new value: the fees are worked out from it, and the total then
  // adds the fees.
  void FollowLoan() {
    UpdateLoanFees(ctx_.ws.closing, ctx_.ws.loan.LoanAmount);
    SumFinancingExpenses(ctx_.ws.closing);
  }
};

constexpr WindowRect kFinancingRect{15, 12, 77, 22};

// Fields 1 and 2, and 3 and 4, are pairs of percentage and amount for one fee; 5 to 8 are plain
// amounts. kFields and kValues run in the same order, and both are indexed by field number minus
// 1.
class FinancingForm : public CategoryForm {
 public:
  using CategoryForm::CategoryForm;

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }

  std::string FieldText(int number) const override {
    const FormField f = Field(number);
    return FormatFixed(Value(number), f.width, f.decimals);
  }

  void ShowResults() override {
    for (int n = 1; n <= FieldCount(); ++n) {
      const FormField f = Field(n);
      WriteItem(f.column, f.row, Value(n), f.width, f.decimals);
    }
    WriteTotal(50, 9, ctx_.ws.closing.CategoryTotal[2]);
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    ClosingCosts& c = ctx_.ws.closing;
    const double loan = ctx_.ws.loan.LoanAmount;
    // Stored first, since the cases below read the new value through its member name.
    c.*kValues[number - 1] = value;
    // A fee amount sets its percentage of the loan; without a loan the percentage stays.
    switch (number) {
      case 1:
        // On a loan of 150000, 2 % gives 3000; the other way round, in case 2, an amount of 4500
        // sets 3 %.
        c.ClosingCostAmount = c.ClosingCostPercent * loan / 100;
        break;
      case 2:
        if (loan != 0) {
          c.ClosingCostPercent = c.ClosingCostAmount * 100 / loan;
        }
        break;
      case 3:
        c.LoanDiscountAmount = c.LoanDiscountPercent * loan / 100;
        break;
      case 4:
        if (loan != 0) {
          c.LoanDiscountPercent = c.LoanDiscountAmount * 100 / loan;
        }
        break;
      default:
        break;
    }
    // After the switch, so that a fee just derived from its percentage is in the total.
    SumFinancingExpenses(c);
  }

  void DrawLabels() {
    Screen& s = ctx_.screen;
    s.WriteAt(1, 2, " Closing Cost ");
    // The gap before column 19 is for field 1, 4 wide from column 15; row 3 leaves columns 34 to
    // 37 for field 3 in the same way.
    s.WriteAt(19, 2, " % of Loan or Attorney's Fees: ");
    s.WriteAt(1, 3, "                   Loan Discount ");
    s.WriteAt(38, 3, " % of Loan: ");
    s.WriteAt(1, 4, "     Mortgage Insurance Premium Paid at Closing: ");
    s.WriteAt(1, 5, "               Transfer Fees on Loan Assumption: ");
    s.WriteAt(1, 6, "      Intangibles Tax (if not in Closing Costs): ");
    s.WriteAt(1, 7, "                       Other Financing Expenses: ");
    WriteTotalRule(ctx_, 50, 8);
    s.WriteAt(1, 9, "             Total Estimated Financing Expenses: ");
    WriteExitHint(ctx_, 11, "                         Esc");
  }

 private:
  // The two percentages are 4 wide with 1 decimal, every amount 10 wide with 2.
  static constexpr std::array<FormField, 8> kFields = {{{15, 2, 4, 1},
                                                        {50, 2, 10, 2},
                                                        {34, 3, 4, 1},
                                                        {50, 3, 10, 2},
                                                        {50, 4, 10, 2},
                                                        {50, 5, 10, 2},
                                                        {50, 6, 10, 2},
                                                        {50, 7, 10, 2}}};
  static constexpr std::array<double ClosingCosts::*, 8> kValues = {
      &ClosingCosts::ClosingCostPercent,       &ClosingCosts::ClosingCostAmount,
      &ClosingCosts::LoanDiscountPercent,      &ClosingCosts::LoanDiscountAmount,
      &ClosingCosts::MortgageInsurancePremium, &ClosingCosts::TransferFees,
      &ClosingCosts::IntangiblesTax,           &ClosingCosts::OtherFinancingExpenses};

  double Value(int number) const { return ctx_.ws.closing.*kValues[number - 1]; }
};

}  // namespace

// Opens on the values as they stand; nothing is recalculated until a field is stored.
void EditDownPayment(Context& ctx) {
  OpenCategoryWindow(ctx, kDownPaymentRect, " Down Payment Calculation ");
  DownPaymentForm form(ctx);
  form.DrawLabels();
  RunCategoryForm(ctx, form);
}

void EditFinancingExpenses(Context& ctx) {
  // The fees always open matching the current loan.
  UpdateLoanFees(ctx.ws.closing, ctx.ws.loan.LoanAmount);
  // Changing the assumed loans moves the loan without its fees, so the fees are renewed above and
  // summed here, before the form shows them. On opening, the percentage decides and the amount
  // follows.
  SumFinancingExpenses(ctx.ws.closing);
  OpenCategoryWindow(ctx, kFinancingRect, " Financing Expense Calculation ");
  FinancingForm form(ctx);
  form.DrawLabels();
  RunCategoryForm(ctx, form);
}

}  // namespace quill
