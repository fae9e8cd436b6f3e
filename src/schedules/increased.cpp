#include "schedules/increased.h"

#include "loanmath/amortization.h"
#include "loanmath/modification_rules.h"
#include "loanmath/schedule_request.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr const char* kTitle = kIncreasedTitle;
constexpr int kValueColumn = 34;

// What the input window asks for: the increased payment and the first and last payment numbers
// that get it.
struct IncreasedRange {
  double increased = 0;
  int first = 1;
  int last = 0;
};

// The input window. A refused value beeps and keeps the old one; while the last payment number
// is below the first, every field ends with a beep and Esc does not close the window.
class IncreasedPaymentForm : public FormWindow {
 public:
  IncreasedPaymentForm(Screen& screen, const Workspace& ws, IncreasedRange& range)
      : screen_(screen), colors_(ws.colors), regularPayment_(ws.tables.Last.Loan().Payment),
        paymentCount_(ws.tables.Last.size()), range_(range) {}

  int FieldCount() const override { return 3; }
  FormField Field(int number) const override {
    return {kValueColumn, number, number == 1 ? 9 : 4, number == 1 ? 2 : 0};
  }
  std::string FieldText(int number) const override {
    switch (number) {
      case 1:
        return FormatFixed(range_.increased, 9, 2);
      case 2:
        return FormatInteger(range_.first, 4);
      default:
        return FormatInteger(range_.last, 4);
    }
  }
  // The values as they are kept, so a refused entry shows the old value again.
  void ShowResults() override {
    screen_.SetColors(colors_.NormalColor, colors_.WindowBackground);
    for (int number = 1; number <= 3; ++number) {
      screen_.WriteAt(kValueColumn, number, FieldText(number));
    }
  }
  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    bool accepted = false;
    switch (number) {
      case 1:
        // An increase is required: the regular amount itself is refused.
        accepted = !IncreasedPaymentRefusal(value, regularPayment_);
        if (accepted) {
          range_.increased = value;
        }
        break;
      case 2:
        accepted = !IncreasedFirstRefusal(static_cast<int>(value), paymentCount_);
        if (accepted) {
          range_.first = static_cast<int>(value);
        }
        break;
      default:
        accepted = !IncreasedLastRefusal(static_cast<int>(value), paymentCount_);
        if (accepted) {
          range_.last = static_cast<int>(value);
        }
        break;
    }
    if (accepted) {
      screen_.SetColors(colors_.NormalColor, colors_.WindowBackground);
      screen_.WriteAt(kValueColumn, number, FieldText(number));
    } else {
      screen_.Bell();
    }
    if (OutOfOrder()) {
      screen_.Bell();
    }
  }
  // The checks hold for a value passed unchanged too: the regular payment is no increase, and
  // a range out of order beeps after every field.
  void Passed(int number, double value) override { Store(number, value, 0); }
  // Esc is held back while the range is out of order, so that it is put in order first. A
  // plain schedule without payments has no range that could be (the last number is 0, and no
  // number is accepted for either field): there Esc closes the window all the same.
  bool Finished(std::uint8_t lastKey, bool extended) const override {
    return FormWindow::Finished(lastKey, extended) && !(OutOfOrder() && paymentCount_ >= 1);
  }

 private:
  bool OutOfOrder() const { return IncreasedOrderRefusal(range_.first, range_.last).has_value(); }

  Screen& screen_;
  const Colors& colors_;
  double regularPayment_;
  int paymentCount_;
  IncreasedRange& range_;
};

}  // namespace

void RunIncreasedSchedule(Context& ctx, ScheduleHeader header) {
  SavedScreen under;  // the screen under the window
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  DrawScheduleScreen(ctx.screen, ctx.ws.colors, kTitle);
  UseScheduleOrBuildPlain(ctx, " Normal Payment ");
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);
  ws.tables.Last.CompareWith(ws.tables.Last.TotalInterest());  // nothing saved yet
  ShowModifiedSummary(ctx, ws.tables.Last.Loan().Payment);

  IncreasedRange range{ws.tables.Last.Loan().Payment, 1, ws.tables.Last.size()};
  IncreasedPaymentForm form(s, ws, range);
  s.OpenWindow(PopupWindow(c, c.WindowForeground, {10, 14, 55, 17}, kTitle), under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(1, 1, " Enter Increased Payment Amount: ");
  s.WriteAt(1, 2, "     Enter First Payment Number: ");
  s.WriteAt(1, 3, "      Enter Last Payment Number: ");
  s.GotoXY(1, 4);
  s.TextColor(c.HeadingColor);
  s.Write("      Esc ");
  s.TextColor(c.NormalColor);
  s.Write("to Continue.");
  RunForm(s, EditedField(c), form);
  s.CloseWindow(under);

  // The form keeps only values its rules take; a range it could not put in order (a schedule
  // without payments) leaves the plain schedule as it is.
  ws.tables.Last =
      ApplyModification(ws.tables.Last, IncreasedPayments{range.increased, range.first, range.last},
                        ws.loan.LoanAmount)
          .schedule;
  ShowModifiedSummary(ctx, ws.tables.Last.Loan().Payment);
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx, header] { PrintSchedule(ctx, kTitle, header); });
  LeaveModifiedSchedule(ctx);
}

}  // namespace quill
