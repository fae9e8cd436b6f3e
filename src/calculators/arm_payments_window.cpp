// Adjustable-rate mortgage payments (main-menu item 9): the level payment of the adjustable loan
// over the full term at three rates — the first-year rate, that rate plus the largest yearly
// increase, and the lifetime cap. The term is the one the fixed-rate loan shares.
#include <array>
#include <string>

#include "calculators/calculator_windows.h"
#include "calculators/window_lines.h"
#include "loanmath/formulas.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kLeft = 5, kTop = 9, kRight = 75, kBottom = 19;
constexpr int kKeyColumn = 25, kKeyRow = 10;
constexpr int kPaymentColumn = 59;

// Field numbers: the amount and the term side by side on the top row, the rates below the amount.
constexpr int kAmountField = 1, kTermField = 2, kFirstRateField = 3;

class ArmPaymentsForm : public FormWindow {
 public:
  explicit ArmPaymentsForm(Context& ctx) : ctx_(ctx) {}

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }

  std::string FieldText(int number) const override {
    const ArmLoan& arm = ctx_.ws.arm;
    switch (number) {
      case 1:
        return FormatFixed(arm.ArmLoanAmount, 10, 2);
      case 2:
        return FormatInteger(ctx_.ws.loan.TermYears, 3);
      case 3:
        return FormatFixed(arm.ArmInitialRate, 6, 3);
      case 4:
        return FormatFixed(arm.ArmMaxIncrease, 6, 3);
      default:
        return FormatFixed(arm.ArmRateCap, 6, 3);
    }
  }

  void ShowResults() override {
    FixedLoan& loan = ctx_.ws.loan;
    ArmLoan& arm = ctx_.ws.arm;
    loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
    bool bell = false;
    // Each payment at its own rate; PeriodRate is left at the cap's.
    const auto paymentAt = [&](double yearlyRate) {
      loan.PeriodRate = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
      const std::optional<double> payment =
          LoanPayment(arm.ArmLoanAmount, loan.PeriodRate, loan.PaymentCount);
      bell = bell || !payment;
      return payment.value_or(0.0);
    };
    arm.ArmFirstPayment = paymentAt(arm.ArmInitialRate);
    secondPayment_ = paymentAt(arm.ArmMaxIncrease + arm.ArmInitialRate);
    capPayment_ = paymentAt(arm.ArmRateCap);
    if (bell) {
      ctx_.screen.Bell();
    }

    Screen& s = ctx_.screen;
    const Colors& c = ctx_.ws.colors;
    s.SetColors(c.LabelColor, c.PopupBackground);
    s.WriteAt(kPaymentColumn, 4, FormatMoney(arm.ArmFirstPayment, 10, 2, false));
    s.WriteAt(kPaymentColumn, 6, FormatMoney(secondPayment_, 10, 2, false));
    s.WriteAt(kPaymentColumn, 8, FormatMoney(capPayment_, 10, 2, false));
    s.SetColors(c.NormalColor, c.WindowBackground);
    for (int n = 1; n <= FieldCount(); ++n) {
      s.WriteAt(Field(n).column, Field(n).row, FieldText(n));
    }
  }

  // The window runs only from the main menu: the key line put back names it.
  void AfterEdit(int /*number*/) override {
    WriteKeyLine(ctx_.screen, ctx_.ws.colors, kKeyColumn, kKeyRow, EscTarget(OpenedFrom::MainMenu));
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    FixedLoan& loan = ctx_.ws.loan;
    ArmLoan& arm = ctx_.ws.arm;
    const Colors& c = ctx_.ws.colors;
    if (number == kAmountField) {
      arm.ArmLoanAmount = value;
      return;
    }
    if (number == kTermField) {
      if (TermFitsSchedule(value, loan.PaymentsPerYear)) {
        loan.TermYears = WholeNumber(value);
      } else {
        ShowRefusal(ctx_.screen, c, kKeyColumn, kKeyRow, c.HeadingColor, MaxPaymentsMessage());
      }
      return;
    }
    if (value < 0) {
      ShowRefusal(ctx_.screen, c, kKeyColumn, kKeyRow, c.HeadingColor + 128,
                  "ERROR - Negative Interest    ");
      return;
    }
    double& rate = number == 3   ? arm.ArmInitialRate
                   : number == 4 ? arm.ArmMaxIncrease
                                 : arm.ArmRateCap;
    rate = value;
  }

  // Up from the first rate goes straight up to the amount, Down from the amount straight down
  // to the first rate; Left (from a field's first position) goes back like Up.
  int NextField(int number, std::uint8_t lastKey, bool extended) const override {
    const bool up = extended && lastKey == scan::Up;
    const bool down = extended && lastKey == scan::Down;
    if (up || (extended && lastKey == scan::Left)) {
      if (up && number == kFirstRateField) {
        return kAmountField;
      }
      return number <= 1 ? FieldCount() : number - 1;
    }
    if (down && number == kAmountField) {
      return kFirstRateField;
    }
    return number >= FieldCount() ? 1 : number + 1;
  }

 private:
  static constexpr std::array<FormField, 5> kFields = {
      {{26, 2, 10, 2}, {59, 2, 3}, {26, 4, 6, 3}, {26, 6, 6, 3}, {26, 8, 6, 3}}};

  Context& ctx_;
  double secondPayment_ = 0;  // at the first-year rate plus the largest yearly increase
  double capPayment_ = 0;     // at the lifetime cap
};

void DrawArmPaymentsWindow(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow(
      PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Adjustable Rate Mortgage "),
      ctx.ws.saved.PopupSave);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(2, 2, "           Loan Amount: ");
  s.WriteAt(41, 2, "    Term of Loan: ");
  s.WriteAt(63, 2, "Years");
  s.WriteAt(2, 4, "   First Year Interest: ");
  s.WriteAt(2, 6, "   Max Yearly Increase: ");
  s.WriteAt(2, 8, " Lifetime Interest Cap: ");
  for (int row : {4, 6, 8}) {
    s.WriteAt(33, row, "%");
    s.WriteAt(42, row, "Monthly Payment: ");
  }
  WriteKeyLine(s, c, kKeyColumn, kKeyRow, EscTarget(OpenedFrom::MainMenu));
}

}  // namespace

void RunArmPaymentsWindow(Context& ctx) {
  DrawArmPaymentsWindow(ctx);
  ArmPaymentsForm form(ctx);
  RunForm(ctx.screen, ctx.ws.colors, form);
  ctx.screen.CloseWindow(ctx.ws.saved.PopupSave);
}

}  // namespace quill
