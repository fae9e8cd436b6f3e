// The three fixed-rate windows (main-menu items 4, 5 and 7). They share one layout over the
// current loan and each solves the level-payment relation for one missing quantity: the
// payment, the number of payments, or the loan amount. The payment window is also the first
// step of the schedule screens, which pass their own title.
#include <algorithm>
#include <array>
#include <string>

#include "calculators/calculator_windows.h"
#include "calculators/loan_figures.h"
#include "calculators/window_lines.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

constexpr int kLeft = 25, kTop = 9, kRight = 55, kBottom = 19;
constexpr int kValueColumn = 20;  // every value and field starts here
constexpr int kKeyColumn = 3, kKeyRow = 10;
// The refusal of a term that takes more payments than a schedule on the screens holds, made
// when first shown.
std::string_view MaxPaymentsShort() {
  static const std::string text = "Max " + std::to_string(kMaxScheduleRows) + " payments";
  return text;
}

// The four values the layout shows, each always in its own row and format.
enum class LoanValue { Amount, Rate, Term, Payment };

struct ValuePlace {
  int row;
  int width;
  int decimals;  // below 0: a whole number
};

ValuePlace PlaceOf(LoanValue value) {
  switch (value) {
    case LoanValue::Amount:
      return {2, 10, 2};
    case LoanValue::Rate:
      return {4, 6, 3};
    case LoanValue::Term:
      return {6, 3, -1};
    default:
      return {8, 10, 2};
  }
}

std::string FormatLoanValue(const FixedLoan& loan, LoanValue value) {
  const ValuePlace place = PlaceOf(value);
  switch (value) {
    case LoanValue::Amount:
      return FormatFixed(loan.LoanAmount, place.width, place.decimals);
    case LoanValue::Rate:
      return FormatFixed(loan.YearlyRate, place.width, place.decimals);
    case LoanValue::Term:
      return FormatInteger(loan.TermYears, place.width);
    default:
      return FormatFixed(loan.RegularPayment, place.width, place.decimals);
  }
}

using FieldTable = std::array<LoanValue, 3>;

// The shared layout and value display; a window adds its field table, its recompute, the
// result it highlights and its checks.
class FixedRateForm : public FormWindow {
 public:
  FixedRateForm(Context& ctx, const FieldTable& fields) : ctx_(ctx), fields_(fields) {}

  int FieldCount() const override { return static_cast<int>(fields_.size()); }

  FormField Field(int number) const override {
    const ValuePlace place = PlaceOf(fields_[number - 1]);
    return {kValueColumn, place.row, place.width, std::max(0, place.decimals)};
  }

  std::string FieldText(int number) const override {
    return FormatLoanValue(ctx_.ws.loan, fields_[number - 1]);
  }

  void ShowResults() override {
    Recompute();
    Screen& s = ctx_.screen;
    const Colors& c = ctx_.ws.colors;
    s.SetColors(c.NormalColor, c.WindowBackground);
    for (LoanValue value :
         {LoanValue::Amount, LoanValue::Rate, LoanValue::Term, LoanValue::Payment}) {
      s.WriteAt(kValueColumn, PlaceOf(value).row, FormatLoanValue(ctx_.ws.loan, value));
    }
    // The computed value once more, in the result colours, so that it stands out.
    s.SetColors(c.LabelColor, c.PopupBackground);
    ShowResult();
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    StoreValue(fields_[number - 1], value);
  }

  // Labels a window writes over the shared layout.
  virtual void DrawOwnLabels() {}

 protected:
  virtual void Recompute() = 0;
  virtual void ShowResult() = 0;
  virtual void StoreValue(LoanValue which, double value) = 0;

  void ShowValue(LoanValue value) {
    ctx_.screen.WriteAt(kValueColumn, PlaceOf(value).row, FormatLoanValue(ctx_.ws.loan, value));
  }
  void RingIf(bool bell) {
    if (bell) {
      ctx_.screen.Bell();
    }
  }
  void WriteEscLine(std::string_view text) {
    WriteKeyLine(ctx_.screen, ctx_.ws.colors, kKeyColumn, kKeyRow, text);
  }
  void Refuse(int foreground, std::string_view message) {
    ShowRefusal(ctx_.screen, ctx_.ws.colors, kKeyColumn, kKeyRow, foreground, message);
  }
  // A term is refused when it would take more payments than a schedule holds; the test is
  // made on the typed value, before it is cut to whole years.
  bool TermFits(double years) const {
    return TermFitsSchedule(years, ctx_.ws.loan.PaymentsPerYear);
  }
  int Blinking() const { return ctx_.ws.colors.HeadingColor + 128; }

  Context& ctx_;

 private:
  FieldTable fields_;
};

class PaymentForm : public FixedRateForm {
 public:
  PaymentForm(Context& ctx, OpenedFrom from)
      : FixedRateForm(ctx, {LoanValue::Amount, LoanValue::Rate, LoanValue::Term}), from_(from) {}

  // Every confirmed field puts the key line back over the last message.
  void AfterEdit(int /*number*/) override { WriteEscLine(EscTarget(from_)); }

 protected:
  void Recompute() override { RingIf(!RecomputePayment(ctx_.ws.loan)); }

  void ShowResult() override { ShowValue(LoanValue::Payment); }

  void StoreValue(LoanValue which, double value) override {
    FixedLoan& loan = ctx_.ws.loan;
    switch (which) {
      case LoanValue::Amount:
        loan.LoanAmount = value;
        break;
      case LoanValue::Rate:
        if (value < 0) {
          Refuse(Blinking(), "ERROR - Negative Interest   ");
        } else {
          loan.YearlyRate = value;
        }
        break;
      default:
        if (TermFits(value)) {
          loan.TermYears = WholeNumber(value);
        } else {
          Refuse(Blinking(), MaxPaymentsMessage());
        }
        break;
    }
  }

 private:
  OpenedFrom from_;
};

class LoanAmountForm : public FixedRateForm {
 public:
  explicit LoanAmountForm(Context& ctx)
      : FixedRateForm(ctx, {LoanValue::Rate, LoanValue::Term, LoanValue::Payment}) {}

 protected:
  void Recompute() override { RecomputeLoanAmount(ctx_.ws.loan); }

  void ShowResult() override { ShowValue(LoanValue::Amount); }

  void StoreValue(LoanValue which, double value) override {
    FixedLoan& loan = ctx_.ws.loan;
    switch (which) {
      case LoanValue::Rate:
        loan.YearlyRate = value;
        break;
      case LoanValue::Term:
        // Only a valid term puts the key line back: the message stays until then.
        if (TermFits(value)) {
          loan.TermYears = WholeNumber(value);
          WriteEscLine(EscTarget(OpenedFrom::MainMenu));
        } else {
          Refuse(Blinking(), MaxPaymentsShort());
        }
        break;
      default:
        loan.RegularPayment = value;
        break;
    }
  }

  void Passed(int number, double /*value*/) override {
    if (number == 2) {  // the term, valid as it stands
      WriteEscLine(EscTarget(OpenedFrom::MainMenu));
    }
  }
};

class NumberOfPaymentsForm : public FixedRateForm {
 public:
  explicit NumberOfPaymentsForm(Context& ctx)
      : FixedRateForm(ctx, {LoanValue::Amount, LoanValue::Rate, LoanValue::Payment}) {}

  // The count takes the term's place: its label covers the term label and "Years".
  void DrawOwnLabels() override { ctx_.screen.WriteAt(2, 6, " Number Payments:           "); }

 protected:
  // A payment with no count says so on the key line, with the bell, and shows no count; the
  // next count puts the key line back.
  void Recompute() override {
    counted_ = RecomputePaymentCount(ctx_.ws.loan);
    if (counted_) {
      WriteEscLine(EscTarget(OpenedFrom::MainMenu));
    } else {
      Refuse(Blinking(), kNoCount);
    }
  }

  // Four characters over the term just shown in the same row.
  void ShowResult() override {
    ctx_.screen.WriteAt(kValueColumn, PlaceOf(LoanValue::Term).row,
                        counted_ ? FormatInteger(ctx_.ws.loan.PaymentCount, 4) : "    ");
  }

  void StoreValue(LoanValue which, double value) override {
    FixedLoan& loan = ctx_.ws.loan;
    switch (which) {
      case LoanValue::Amount:
        loan.LoanAmount = value;
        break;
      case LoanValue::Rate:
        loan.YearlyRate = value;
        break;
      default:
        loan.RegularPayment = value;
        break;
    }
  }

 private:
  static constexpr std::string_view kNoCount = "ERROR - Never Paid Off      ";
  bool counted_ = true;
};

void DrawFixedRateLayout(Screen& s, const Colors& c, const std::string& title, OpenedFrom from,
                         SavedScreen& under) {
  s.OpenWindow(PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, title), under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(2, 2, "     Loan Amount: ");
  s.WriteAt(2, 4, " Yearly Interest: ");
  s.WriteAt(27, 4, "%");
  s.WriteAt(2, 6, "    Term of Loan: ");
  s.WriteAt(25, 6, "Years");
  s.WriteAt(2, 8, "Monthly Payments: ");
  WriteKeyLine(s, c, kKeyColumn, kKeyRow, EscTarget(from));
}

void RunFixedRateWindow(Screen& s, const Colors& c, const std::string& title, FixedRateForm& form,
                        OpenedFrom from = OpenedFrom::MainMenu) {
  SavedScreen under;  // the screen under the window
  DrawFixedRateLayout(s, c, title, from, under);
  form.DrawOwnLabels();
  RunForm(s, EditedField(c), form);
  s.CloseWindow(under);
}

}  // namespace

void RunPaymentWindow(Context& ctx, const std::string& title, OpenedFrom from) {
  PaymentForm form(ctx, from);
  RunFixedRateWindow(ctx.screen, ctx.ws.colors, title, form, from);
}

void RunNumberOfPaymentsWindow(Context& ctx) {
  NumberOfPaymentsForm form(ctx);
  RunFixedRateWindow(ctx.screen, ctx.ws.colors, " Number of Payments ", form);
}

void RunLoanAmountWindow(Context& ctx) {
  LoanAmountForm form(ctx);
  RunFixedRateWindow(ctx.screen, ctx.ws.colors, " Calculate Loan Amount ", form);
}

}  // namespace quill
