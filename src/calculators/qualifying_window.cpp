// Mortgage qualifying (main-menu item 1): from income, debts, taxes and insurance the largest
// monthly principal-and-interest payment under the housing and the debt ratio, and the largest
// fixed-rate and adjustable-rate loans that payment carries over the current term. The limit is
// the smaller of the two ratio figures, since a lender requires both to hold. Leaving the window
// lowers the two current payments to the limit and recomputes both loan amounts; when the debts
// leave no room at all, the window says so and leaving changes nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calculators/calculator_windows.h"
#include "calculators/loan_figures.h"
#include "loanmath/formulas.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kLeft = 12, kTop = 5, kRight = 68, kBottom = 23;
constexpr int kMessageRow = 18;
// Centred in the window's 57 columns.
constexpr std::string_view kNoRoom = "   The current debts leave no room for a loan payment.   ";

// A typed term as a whole number of years (the field is three characters wide).
std::int16_t WholeYears(double value) {
  return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

class QualifyingForm : public FormWindow {
 public:
  explicit QualifyingForm(Context& ctx) : ctx_(ctx) {}

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }

  std::string FieldText(int number) const override {
    const Workspace& ws = ctx_.ws;
    const QualifyingValues& q = ws.qualifying;
    switch (number) {
      case 1:
        return FormatFixed(q.MonthlyGrossIncome, 10, 2);
      case 2:
        return FormatFixed(q.MonthlyDebtPayments, 10, 2);
      case 3:
        return FormatFixed(q.YearlyPropertyTaxes, 10, 2);
      case 4:
        return FormatFixed(q.YearlyHomeInsurance, 10, 2);
      case 5:
        return FormatInteger(ws.loan.TermYears, 3);
      case 6:
        return FormatFixed(ws.loan.YearlyRate, 6, 3);
      default:
        return FormatFixed(ws.arm.ArmInitialRate, 6, 3);
    }
  }

  void ShowResults() override {
    Workspace& ws = ctx_.ws;
    QualifyingValues& q = ws.qualifying;
    const QualifyingFigures f = QualifyingResults(ws);
    // Kept for leaving the window, which holds the payments to these limits.
    q.MaxPrincipalInterest = f.maxPrincipalInterest;
    q.MaxDebtPayment = f.maxDebtPayment;

    Screen& s = ctx_.screen;
    const Colors& c = ws.colors;
    s.SetColors(c.NormalColor, c.WindowBackground);
    for (int n = 1; n <= FieldCount(); ++n) {
      s.WriteAt(Field(n).column, Field(n).row, FieldText(n));
    }
    s.SetColors(c.LabelColor, c.PopupBackground);
    s.WriteAt(44, 9, FormatMoney(f.maxPrincipalInterest, 10, 2, false));
    s.WriteAt(44, 10, FormatMoney(f.maxPrincipalInterest + f.taxesAndInsurance, 10, 2, false));
    s.WriteAt(44, 11, FormatMoney(f.maxDebtPayment, 10, 2, false));
    s.WriteAt(21, 17, FormatMoney(f.fixedRateLoan, 14, 2, true));
    s.WriteAt(40, 17, FormatMoney(f.adjustableRateLoan, 14, 2, true));
    s.WriteAt(1, kMessageRow, f.noRoom ? std::string(kNoRoom) : std::string(kNoRoom.size(), ' '));
    s.SetColors(c.NormalColor, c.WindowBackground);
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    Workspace& ws = ctx_.ws;
    QualifyingValues& q = ws.qualifying;
    switch (number) {
      case 1:
        q.MonthlyGrossIncome = value;
        break;
      case 2:
        q.MonthlyDebtPayments = value;
        break;
      case 3:
        q.YearlyPropertyTaxes = value;
        break;
      case 4:
        q.YearlyHomeInsurance = value;
        break;
      case 5: {
        ws.loan.TermYears = WholeYears(value);
        ws.loan.PaymentCount = PaymentCountFor(ws.loan.TermYears, ws.loan.PaymentsPerYear);
        break;
      }
      case 6:
        ws.loan.YearlyRate = value;
        break;
      default:
        ws.arm.ArmInitialRate = value;
        break;
    }
  }

  int NextField(int number, std::uint8_t lastKey, bool extended) const override {
    if (extended && (lastKey == scan::Up || lastKey == scan::Left)) {
      return number <= 1 ? FieldCount() : number - 1;
    }
    return number >= FieldCount() ? 1 : number + 1;
  }

 private:
  static constexpr std::array<FormField, 7> kFields = {{{44, 2, 10, 2},
                                                        {44, 3, 10, 2},
                                                        {44, 4, 10, 2},
                                                        {44, 5, 10, 2},
                                                        {31, 13, 3},
                                                        {28, 15, 6, 3},
                                                        {47, 15, 6, 3}}};

  Context& ctx_;
};

void DrawQualifyingWindow(Screen& s, const Colors& c, SavedScreen& under) {
  s.OpenWindow(
      PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Mortgage Loan Qualifying "),
      under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(2, 2, "                   Monthly Gross Income: ");
  s.WriteAt(2, 3, "      Monthly Payments on Current Debts: ");
  s.WriteAt(2, 4, "               Yearly Real Estate Taxes: ");
  s.WriteAt(2, 5, "  Yearly Home Owners Insurance Payments: ");
  s.TextColor(c.HeadingColor);
  s.WriteAt(12, 7, "Largest Acceptable Monthly Payments ");
  s.TextColor(c.NormalColor);
  s.WriteAt(20, 9, " Principal & Interest: ");
  s.WriteAt(18, 10, " P & I, Tax & Insurance: ");
  s.WriteAt(27, 11, "      Max Debt: ");
  s.TextColor(c.HeadingColor);
  s.WriteAt(12, 13, "Largest Acceptable     Year Loan");
  s.WriteAt(22, 15, "Fixed        %       ARM        %");
  s.TextColor(c.NormalColor);
  s.WriteAt(3, 17, " Mortgage Only: ");
  s.TextColor(c.HeadingColor);
  s.WriteAt(18, 19, "Esc ");
  s.TextColor(c.NormalColor);
  s.Write("to return to Main Menu.");
  s.SetColors(c.NormalColor, c.WindowBackground);
}

// What leaving hands on: neither payment above the limit (of the two figures of the last pass,
// a monthly figure compared with the payments as they stand), and both loan amounts the ones
// the current payments repay at the current rates and term. A limit that leaves no room hands
// on nothing: no payment of 0 or below is a loan.
void HandOverLimit(Workspace& ws) {
  FixedLoan& loan = ws.loan;
  ArmLoan& arm = ws.arm;
  const double limit =
      QualifyingLimit(ws.qualifying.MaxPrincipalInterest, ws.qualifying.MaxDebtPayment);
  if (!(limit > 0)) {
    return;
  }
  if (loan.RegularPayment > limit) {
    loan.RegularPayment = limit;
  }
  if (arm.ArmFirstPayment > limit) {
    arm.ArmFirstPayment = limit;
  }
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.LoanAmount = LoanAmountFor(loan.RegularPayment, loan.PeriodRate, loan.PaymentCount);
  loan.PeriodRate = PeriodRateFor(arm.ArmInitialRate, loan.PaymentsPerYear);
  arm.ArmLoanAmount = LoanAmountFor(arm.ArmFirstPayment, loan.PeriodRate, loan.PaymentCount);
}

}  // namespace

void RunQualifyingWindow(Context& ctx) {
  SavedScreen under;  // the screen under the window
  DrawQualifyingWindow(ctx.screen, ctx.ws.colors, under);
  QualifyingForm form(ctx);
  RunForm(ctx.screen, EditedField(ctx.ws.colors), form);
  HandOverLimit(ctx.ws);
  ctx.screen.CloseWindow(under);
}

}  // namespace quill
