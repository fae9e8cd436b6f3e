// Loan comparison (main-menu item 3): two fixed-rate offers for the same amount and term side by
// side, loan 1 (the current loan, with the closing-cost loan discount as its points) and loan 2.
// Each loan's figures are recomputed (loan_figures.h) only when its inputs changed.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calculators/calculator_windows.h"
#include "calculators/loan_figures.h"
#include "calculators/window_lines.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kLeft = 4, kTop = 8, kRight = 76, kBottom = 19;
constexpr int kKeyColumn = 26, kKeyRow = 12;
// The refusal of a term past the screens' longest ("Max" kMaxTermYears "years"), on the key
// line's width, made when first shown.
std::string_view MaxYearsMessage() {
  static const std::string message = [] {
    std::string text = "Max " + std::to_string(kMaxTermYears) + " years";
    text.resize(27, ' ');
    return text;
  }();
  return message;
}

// Takes text and not a single char because a line-drawing character is several bytes long in
// UTF-8, which std::string(count, ch) cannot repeat. A count of zero or less gives an empty
// string.
std::string Repeat(const char* text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += text;
  }
  return out;
}

class ComparisonForm : public FormWindow {
 public:
  explicit ComparisonForm(Context& ctx) : ctx_(ctx) {}

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  // Fields are numbered from 1 and the array from 0; the number is not checked against the range.
  FormField Field(int number) const override { return kFields[number - 1]; }

  // Widths and decimals repeat those in kFields, so a field's size has to be changed in both
  // places. Field 6, loan 2's rate, is the default case here and in Store.
  std::string FieldText(int number) const override {
    const Workspace& ws = ctx_.ws;
    switch (number) {
      case 1:
        return FormatFixed(ws.loan.LoanAmount, 10, 2);
      case 2:
        return FormatInteger(ws.loan.TermYears, 3);
      case 3:
        return FormatFixed(ws.closing.LoanDiscountPercent, 4, 1);
      case 4:
        return FormatFixed(ws.comparison.Loan2Points, 4, 1);
      case 5:
        return FormatFixed(ws.loan.YearlyRate, 6, 3);
      default:
        return FormatFixed(ws.comparison.Loan2Rate, 6, 3);
    }
  }

  void ShowResults() override {
    Workspace& ws = ctx_.ws;
    const bool recompute = offers_.loan1.stale || offers_.loan2.stale;
    for (int missing = UpdateComparison(ws, offers_); missing > 0; --missing) {
      ctx_.screen.Bell();
    }
    const ComparisonOffer& loan1 = offers_.loan1;
    const ComparisonOffer& loan2 = offers_.loan2;

    Screen& s = ctx_.screen;
    const Colors& c = ws.colors;
    s.SetColors(c.LabelColor, c.PopupBackground);
    s.WriteAt(32, 5, FormatMoney(loan1.pointsCost, 10, 2, false));
    s.WriteAt(57, 5, FormatMoney(loan2.pointsCost, 10, 2, false));
    // A loan that is never paid off has no total interest: its totals are blank.
    const auto total = [](const ComparisonOffer& offer, double amount) {
      return offer.neverPaidOff ? std::string(12, ' ') : FormatMoney(amount, 12, 2, false);
    };
    s.WriteAt(30, 6, total(loan1, loan1.totalInterest));
    s.WriteAt(55, 6, total(loan2, loan2.totalInterest));
    s.WriteAt(30, 8, total(loan1, loan1.totalInterest + loan1.pointsCost));
    s.WriteAt(55, 8, total(loan2, loan2.totalInterest + loan2.pointsCost));
    s.WriteAt(32, 9, FormatMoney(ws.loan.RegularPayment, 10, 2, true));
    s.WriteAt(57, 9, FormatMoney(ws.comparison.Loan2Payment, 10, 2, true));
    s.WriteAt(22, 10, FormatFixed(loan1.effectiveInterest, 6, 3));
    s.WriteAt(47, 10, FormatFixed(loan2.effectiveInterest, 6, 3));
    if (recompute && (loan1.neverPaidOff || loan2.neverPaidOff)) {
      ShowRefusal(s, c, kKeyColumn, kKeyRow, c.HeadingColor + 128, "ERROR - Never Paid Off     ");
    }
    s.SetColors(c.NormalColor, c.WindowBackground);
    for (int n = 1; n <= FieldCount(); ++n) {
      s.WriteAt(Field(n).column, Field(n).row, FieldText(n));
    }
  }

  // Only a value that differs from the stored one marks a loan for rebuilding.
  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    Workspace& ws = ctx_.ws;
    switch (number) {
      case 1:
        if (value != ws.loan.LoanAmount) {
          // Amount and term are shared by the two loans, so a change to either outdates both
          // offers; points and rates touch just their own loan.
          ws.loan.LoanAmount = value;
          MarkBoth();
        }
        break;
      case 2:
        StoreTerm(value);
        break;
      case 3:
        StoreFor(ws.closing.LoanDiscountPercent, value, offers_.loan1);
        break;
      case 4:
        StoreFor(ws.comparison.Loan2Points, value, offers_.loan2);
        break;
      case 5:
        StoreFor(ws.loan.YearlyRate, value, offers_.loan1);
        break;
      default:
        StoreFor(ws.comparison.Loan2Rate, value, offers_.loan2);
        break;
    }
  }

  // A term passed unchanged still puts the key line back over a refusal.
  void Passed(int number, double /*value*/) override {
    // Field 2 is the term, the one field whose value can be refused.
    if (number == 2) {
      WriteEscLine();
    }
  }

  // Two columns, loan 1 on the left (1, 3, 5) and loan 2 on the right (2, 4, 6): Up and Down
  // move within a column, Left one field back, every other key one field on; all wrap.
  int NextField(int number, std::uint8_t lastKey, bool extended) const override {
    // Up from field 1 wraps to 5 and from 2 to 6, staying in the column; from 5 it goes to 3. Scan
    // codes are compared only for extended keys, as an ordinary key may carry the same number.
    if (extended && lastKey == scan::Up) {
      return number <= 2 ? number + 4 : number - 2;
    }
    if (extended && lastKey == scan::Down) {
      return number >= 5 ? number - 4 : number + 2;
    }
    if (extended && lastKey == scan::Left) {
      return number <= 1 ? 6 : number - 1;
    }
    return number >= 6 ? 1 : number + 1;
  }

 private:
  // In field-number order, with left and right columns alternating; the steps of two in NextField
  // depend on that.
  static constexpr std::array<FormField, 6> kFields = {
      {{26, 2, 10, 2}, {59, 2, 3}, {24, 5, 4, 1}, {49, 5, 4, 1}, {22, 6, 6, 3}, {47, 6, 6, 3}}};

  void MarkBoth() {
    offers_.loan1.stale = true;
    offers_.loan2.stale = true;
  }

  // Works on a reference to the workspace variable, so the comparison and the assignment concern
  // the same value, and retyping the shown number costs no rebuild.
  static void StoreFor(double& variable, double value, ComparisonOffer& offer) {
    if (value != variable) {
      variable = value;
      offer.stale = true;
    }
  }

  void StoreTerm(double value) {
    FixedLoan& loan = ctx_.ws.loan;
    const double years = std::trunc(value);
    if (years == loan.TermYears) {
      WriteEscLine();
    } else if (value < kMaxTermYears + 1) {
      loan.TermYears = static_cast<std::int16_t>(std::max(years, -32768.0));
      WriteEscLine();
      MarkBoth();
    } else {
      const Colors& c = ctx_.ws.colors;
      ShowRefusal(ctx_.screen, c, kKeyColumn, kKeyRow, c.HeadingColor + 128, MaxYearsMessage());
    }
  }

  void WriteEscLine() {
    WriteKeyLine(ctx_.screen, ctx_.ws.colors, kKeyColumn, kKeyRow, EscTarget(OpenedFrom::MainMenu));
  }

  Context& ctx_;
  // Both offers start out stale, so the first ShowResults computes them whatever the workspace
  // holds.
  LoanComparison offers_;
};

void DrawComparisonWindow(Screen& s, const Colors& c, SavedScreen& under) {
  s.OpenWindow(PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom},
                           " Discount Points vs Interest Rates "),
               under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(2, 2, "           Loan Amount: ");
  s.WriteAt(41, 2, "    Term of Loan: ");
  s.WriteAt(63, 2, "Years");
  s.TextColor(c.HeadingColor);
  s.WriteAt(21, 4,
            "┌" + Repeat("─", 7) + " Loan 1 " + Repeat("─", 7) + "┐ ┌" + Repeat("─", 8) +
                " Loan 2 " + Repeat("─", 6) + "┐");
  s.TextColor(c.NormalColor);
  s.WriteAt(3, 5, "         Points: ");
  s.WriteAt(3, 6, "       Interest: ");
  for (int row : {5, 6, 10}) {
    s.WriteAt(29, row, "%");
    s.WriteAt(54, row, "%");
  }
  s.TextColor(c.HeadingColor);
  s.WriteAt(21, 7,
            std::string(10, ' ') + Repeat("─", 12) + std::string(14, ' ') + Repeat("─", 11) + "  ");
  s.TextColor(c.NormalColor);
  s.WriteAt(2, 8, "            Totals: ");
  s.WriteAt(2, 9, "   Monthly Payment: ");
  s.WriteAt(2, 10, "Effective Interest: ");
  WriteKeyLine(s, c, kKeyColumn, kKeyRow, EscTarget(OpenedFrom::MainMenu));
}

}  // namespace

void RunLoanComparison(Context& ctx) {
  SavedScreen under;  // the screen under the window
  DrawComparisonWindow(ctx.screen, ctx.ws.colors, under);
  ComparisonForm form(ctx);
  RunForm(ctx.screen, EditedField(ctx.ws.colors), form);
  ctx.screen.CloseWindow(under);
}

}  // namespace quill
