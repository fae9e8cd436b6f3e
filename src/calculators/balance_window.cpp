// Balance after the Kth payment (main-menu item 6): what is still owed on the current loan after
// payment number K, without building a schedule. The number of payments is the window's own
// field; the term follows it in whole years.
#include <array>
#include <string>

#include "calculators/calculator_windows.h"
#include "calculators/window_lines.h"
#include "loanmath/formulas.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kLeft = 25, kTop = 7, kRight = 55, kBottom = 21;
constexpr int kValueColumn = 21;
constexpr int kKeyColumn = 2, kKeyRow = 14;
constexpr std::string_view kEscText = " to return to Main Menu.";
constexpr int kPaymentNumberAtOpen = 12;  // the window always opens at payment 12

class BalanceForm : public FormWindow {
 public:
  explicit BalanceForm(Context& ctx) : ctx_(ctx) {}

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }

  std::string FieldText(int number) const override {
    const FixedLoan& loan = ctx_.ws.loan;
    switch (number) {
      case 1:
        return FormatFixed(loan.LoanAmount, 10, 2);
      case 2:
        return FormatFixed(loan.YearlyRate, 6, 3);
      case 3:
        return FormatInteger(loan.PaymentCount, 3);
      default:
        return FormatInteger(paymentNumber_, 3);
    }
  }

  void ShowResults() override {
    FixedLoan& loan = ctx_.ws.loan;
    loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
    loan.TermYears = WholeYearsOf(loan.PaymentCount, loan.PaymentsPerYear);
    const std::optional<double> payment =
        LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount);
    loan.RegularPayment = payment.value_or(0.0);
    const std::optional<double> balanceAfter =
        BalanceAfter(loan.RegularPayment, loan.PeriodRate, paymentNumber_, loan.PaymentCount);
    const double balance = balanceAfter.value_or(0.0);
    if (!payment || !balanceAfter) {
      ctx_.screen.Bell();
    }

    Screen& s = ctx_.screen;
    const Colors& c = ctx_.ws.colors;
    s.SetColors(c.NormalColor, c.WindowBackground);
    for (int n = 1; n <= FieldCount(); ++n) {
      s.WriteAt(kValueColumn, Field(n).row, FieldText(n));
    }
    s.SetColors(c.LabelColor, c.PopupBackground);
    s.WriteAt(kValueColumn, 10, FormatFixed(loan.RegularPayment, 10, 2));
    s.WriteAt(kValueColumn, 12, FormatFixed(balance, 10, 2));
    s.SetColors(c.NormalColor, c.WindowBackground);
  }

  // The number of payments must stay above K, and K below the number of payments; a refused
  // value keeps the cursor on its field for every key but Up.
  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    FixedLoan& loan = ctx_.ws.loan;
    const Colors& c = ctx_.ws.colors;
    moveFrom_ = number;
    switch (number) {
      case 1:
        loan.LoanAmount = value;
        break;
      case 2:
        loan.YearlyRate = value;
        break;
      case 3:
        if (value > paymentNumber_) {
          loan.PaymentCount = WholeNumber(value);
          WriteKeyLine(ctx_.screen, c, kKeyColumn, kKeyRow, kEscText);
        } else {
          Refuse("Min " + FormatInteger(paymentNumber_ + 1, 0) + " payments            ");
          moveFrom_ = number - 1;
        }
        break;
      default:
        if (value < loan.PaymentCount) {
          paymentNumber_ = WholeNumber(value);
          WriteKeyLine(ctx_.screen, c, kKeyColumn, kKeyRow, kEscText);
        } else {
          Refuse("Max payment number: " + FormatInteger(loan.PaymentCount - 1, 0) + "      ");
          moveFrom_ = number - 1;
        }
        break;
    }
  }

  // A field passed unchanged holds a valid value: the key line goes back as for a stored one.
  void Passed(int number, double /*value*/) override {
    moveFrom_ = number;
    if (number >= 3) {
      WriteKeyLine(ctx_.screen, ctx_.ws.colors, kKeyColumn, kKeyRow, kEscText);
    }
  }

  int NextField(int /*number*/, std::uint8_t lastKey, bool extended) const override {
    return FormWindow::NextField(moveFrom_, lastKey, extended);
  }

 private:
  void Refuse(const std::string& message) {
    const Colors& c = ctx_.ws.colors;
    ShowRefusal(ctx_.screen, c, kKeyColumn, kKeyRow, c.LabelColor + 128, message);
  }

  static constexpr std::array<FormField, 4> kFields = {{{kValueColumn, 2, 10, 2},
                                                        {kValueColumn, 4, 6, 3},
                                                        {kValueColumn, 6, 3},
                                                        {kValueColumn, 8, 3}}};

  Context& ctx_;
  std::int16_t paymentNumber_ = kPaymentNumberAtOpen;  // the balance is the one after it
  int moveFrom_ = 1;                                   // the field the next move counts from
};

void DrawBalanceWindow(Screen& s, const Colors& c, SavedScreen& under) {
  s.OpenWindow(PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Balance on Loan "),
               under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(2, 2, "      Loan Amount: ");
  s.WriteAt(2, 4, "  Yearly Interest: ");
  s.WriteAt(28, 4, "%");
  s.WriteAt(2, 6, "  Number Payments: ");
  s.WriteAt(2, 8, "   Payment Number: ");
  s.WriteAt(2, 10, " Monthly Payments: ");
  s.WriteAt(2, 12, "Remaining Balance: ");
  WriteKeyLine(s, c, kKeyColumn, kKeyRow, kEscText);
}

}  // namespace

void RunBalanceWindow(Context& ctx) {
  SavedScreen under;  // the screen under the window
  DrawBalanceWindow(ctx.screen, ctx.ws.colors, under);
  FixedLoan& loan = ctx.ws.loan;
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  BalanceForm form(ctx);
  RunForm(ctx.screen, EditedField(ctx.ws.colors), form);
  ctx.screen.CloseWindow(under);
}

}  // namespace quill
