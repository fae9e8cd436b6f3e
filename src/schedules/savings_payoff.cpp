/*
 * Compares paying off a loan with putting an extra amount into savings at each payment, and pages
 * through both balances side by side. A popup form edits the deposit and savings rate directly in
 * the workspace, and the schedule in the table is then replaced by one that carries a savings
 * entry for each payment. The summary and page functions only read the workspace, so they have to
 * run after that replacement. Leaving the screen marks the schedule as modified.
 */
#include "schedules/savings_payoff.h"

#include "loanmath/amortization.h"
#include "loanmath/savings.h"
#include "loanmath/schedule_request.h"
#include "schedules/adjustable_rate_line.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr const char* kTitle = kSavingsTitle;
constexpr char kEntryTitle[] = " Pay Extra to Savings ";
constexpr int kValueColumn = 31;

// The entry window's two fields, the deposit per payment and the yearly savings rate. Nothing
// is refused and Esc is the only way on; a value typed and left with Esc is kept.
class SavingsEntryForm : public FormWindow {
 public:
  SavingsEntryForm(Screen& screen, const Colors& colors, SavingsAccount& savings)
      : screen_(screen), colors_(colors), savings_(savings) {}

  int FieldCount() const override { return 2; }
  FormField Field(int number) const override {
    // Rows 2 and 4 are the rows where RunSavingsEntry writes the labels; the widths and decimals
    // have to agree with FieldText, 9 with 2 for the deposit and 6 with 3 for the rate.
    return number == 1 ? FormField{kValueColumn, 2, 9, 2} : FormField{kValueColumn, 4, 6, 3};
  }
  std::string FieldText(int number) const override {
    return number == 1 ? FormatFixed(savings_.MonthlySavings, 9, 2)
                       : FormatFixed(savings_.SavingsRate, 6, 3);
  }
  void ShowResults() override {
    screen_.SetColors(colors_.NormalColor, colors_.WindowBackground);
    screen_.WriteAt(kValueColumn, 2, FieldText(1));
    screen_.WriteAt(kValueColumn, 4, FieldText(2));
  }
  // Writes through the reference into the workspace's own savings account, so a stored value is
  // there for the schedule and is offered again the next time the window opens.
  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    (number == 1 ? savings_.MonthlySavings : savings_.SavingsRate) = value;
  }

 private:
  Screen& screen_;
  const Colors& colors_;
  SavingsAccount& savings_;
};

void RunSavingsEntry(Context& ctx) {
  SavedScreen under;  // the screen under the window
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  s.OpenWindow(PopupWindow(c, c.WindowForeground, {10, 13, 55, 18}, kEntryTitle), under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  // Both labels are 30 characters long and start at column 1, so the value lands on column 31,
  // which is kValueColumn. A label of another length would put the first drawing and the edited
  // field in different places.
  s.WriteAt(1, 2, "  Monthly Payment to Savings: " + FormatFixed(ws.savings.MonthlySavings, 9, 2));
  s.WriteAt(1, 4, "  Yearly Interest on Savings: " + FormatFixed(ws.savings.SavingsRate, 6, 3));
  s.GotoXY(4, 6);
  s.TextColor(c.HeadingColor);
  s.Write("Esc ");
  s.TextColor(c.NormalColor);
  s.Write("to Continue");
  SavingsEntryForm form(s, c, ws.savings);
  RunForm(s, EditedField(c), form);
  s.CloseWindow(under);
}

// A label in KeyColor followed by nothing; values are written separately in HeadingColor.
void Label(Screen& s, const Colors& c, int column, int row, std::string_view text) {
  s.TextColor(c.KeyColor);
  s.WriteAt(column, row, text);
}

void Value(Screen& s, const Colors& c, int column, int row, const std::string& text) {
  s.TextColor(c.HeadingColor);
  s.WriteAt(column, row, text);
}

}  // namespace

void DrawSavingsScreen(Screen& s, const Colors& c, const std::string& title) {
  s.FullScreenWindow();
  s.SetColors(c.KeyColor, c.ScreenBackground);
  s.ClrScr();
  // Centres the title around column 40: one of 20 characters starts at column 30.
  s.WriteAt(40 - static_cast<int>(title.size()) / 2, 1, title);
  s.WriteAt(8, 4, "  Amount of Loan: ");
  s.WriteAt(45, 4, "Term of Loan: ");
  s.WriteAt(64, 4, "Years");
  s.WriteAt(8, 5, "Monthly Payments: ");
  s.WriteAt(45, 5, "Yearly Interest: ");
  s.WriteAt(69, 5, "%");
  s.WriteAt(5, 6, "Total Interest Paid: ");
  s.WriteAt(45, 6, "Interest Saved: ");
  s.WriteAt(8, 7, "Savings Payments: ");
  s.WriteAt(45, 7, "Yearly Interest: ");
  s.WriteAt(69, 7, "%");
  s.WriteAt(5, 8, "Interest on Savings: ");
  s.WriteAt(45, 8, "Total Saved: ");
  s.WriteAt(2, 10, "Payment      To Loan  Remaining Balance      To Savings  Savings Balance");
}

void ShowSavingsValues(Context& ctx) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  const Schedule& t = ws.tables.Last;
  const SavingsAccount& sv = ws.savings;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  // An adjustable-rate schedule takes its amount from the separate ARM loan, since ws.loan
  // describes the fixed-rate one.
  const double principal = t.IsArm() ? ws.arm.ArmLoanAmount : ws.loan.LoanAmount;
  Value(s, c, 26, 4, FormatMoney(principal, 14, 2, true));
  Value(s, c, 59, 4, FormatInteger(ShownTermYears(t), 4));
  Value(s, c, 27, 5, FormatMoney(ws.loan.RegularPayment, 13, 2, true));
  Value(s, c, 62, 5, FormatFixed(ws.loan.YearlyRate, 6, 3));
  Value(s, c, 27, 7, FormatMoney(sv.MonthlySavings, 13, 2, true));
  Value(s, c, 62, 7, FormatFixed(sv.SavingsRate, 6, 3));
  if (t.NeverPaysOff()) {
    // No total is a figure: the totals row says why instead.
    std::string line(kNeverPaidOff);
    // 78 characters from column 2 reach column 79, so the message covers both labels of row 6 and
    // any amounts shown there. Row 8 gets no amounts in this case.
    line.resize(78, ' ');
    Label(s, c, 2, 6, line);
  } else {
    Value(s, c, 26, 6, FormatMoney(t.TotalInterest(), 14, 2, true));
    Value(s, c, 62, 6, FormatMoney(t.InterestSaved(), 14, 2, true));
    Value(s, c, 26, 8, FormatMoney(t.SavingsInterest(), 14, 2, true));
    // The total adds the loan interest avoided to the interest earned: 1,500.00 saved and 300.00
    // earned show as 1,800.00.
    Value(s, c, 62, 8, FormatMoney(t.InterestSaved() + t.SavingsInterest(), 14, 2, true));
  }
  // Has to follow the writes to row 5 above, because it draws over them.
  if (t.IsArm()) {
    // The adjustable-rate line replaces the payment and rate of row 5, from column 1.
    WriteAdjustableRateLine(s, c, 5, ws.arm);
  }
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

void ShowSavingsPage(Context& ctx, int start) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  // Fills screen rows 11 to 22, one payment each, below the column headings on row 10.
  for (int i = 0; i < 12; ++i) {
    const int n = start + i;
    s.GotoXY(3, 11 + i);
    // Keeps the table from being indexed outside its payments and blanks the unused rows. With 30
    // payments and a start of 25, rows 11 to 16 show payments 25 to 30 and rows 17 to 22 are
    // cleared.
    if (n < 1 || n > ws.tables.Last.size()) {
      s.Write(std::string(76, ' '));
      continue;
    }
    const ScheduleRow& row = ws.tables.Last[n];
    const SavingsEntry& saved = ws.tables.Last.Savings(n);
    // The fields and gaps add up to 70 characters when every value fits its width: 4, 6, 9, 6, 12,
    // 8, 9, 4 and 12. Changing one of them shifts the columns away from the headings drawn by
    // DrawSavingsScreen.
    std::string line = FormatInteger(n, 4) + "      " + FormatMoney(row.Payment, 9, 2, false) +
                       "      " + FormatMoney(row.Balance, 12, 2, false) + "        " +
                       FormatFixed(saved.ToSavings, 9, 2) + "    " +
                       FormatMoney(saved.SavingsBalance, 12, 2, false);
    // Padded over the whole width a blank line clears: a payoff payment of 100,000.00 or more
    // is wider than its column and makes its line longer, and no character of that line may
    // stay behind when another page is shown.
    if (line.size() < 76) {
      line.resize(76, ' ');
    }
    s.Write(line);
  }
}

void RunSavingsPayoff(Context& ctx) {
  Workspace& ws = ctx.ws;
  DrawSavingsScreen(ctx.screen, ctx.ws.colors, kTitle);
  // Only the modified flag rules out reuse here, so an unmodified adjustable-rate schedule is
  // taken as it stands; that is when the IsArm branches of ShowSavingsValues apply.
  UseScheduleOrBuildPlain(ctx, kEntryTitle);
  ws.tables.Last.CompareWith(ws.tables.Last.TotalInterest());  // nothing saved yet
  RunSavingsEntry(ctx);
  // Built only after the entry window has closed, so that it uses the deposit and rate just typed.
  ws.tables.Last =
      ApplyModification(ws.tables.Last,
                        SavingsPayoff{ws.savings.MonthlySavings, ws.savings.SavingsRate},
                        ws.loan.LoanAmount)
          .schedule;
  // Comes before ShowSavingsValues, which reads the payment and yearly rate from ws.loan and not
  // from the table.
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.savings.SavingsPeriodRate = ws.tables.Last.SavingsPeriodRate();
  ws.savings.SavingsInterest = ws.tables.Last.SavingsInterest();
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);
  ShowSavingsValues(ctx);
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSavingsPage(ctx, start); },
      [&ctx] { PrintSavingsSchedule(ctx, kTitle); });
  LeaveModifiedSchedule(ctx);
}

}  // namespace quill
