#include "schedules/modify_payments.h"

#include <string>

#include "calculators/calculator_windows.h"
#include "loanmath/amortization.h"
#include "loanmath/modify.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "screen/field_editor.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr char kTitle[] = "Modified Payment Schedule";
constexpr int kPageLines = 12;
constexpr int kFirstPageRow = 11;
// Where ShowSchedulePage writes the plain payment while ModifyMode is set.
constexpr int kPaymentColumn = 10;
constexpr int kPaymentWidth = 9;

void DrawModifyKeyBar(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.SetColors(c.LabelColor, c.ScreenBackground);
  s.DrawBox(1, 23, 79, 25);
  s.GotoXY(3, 24);
  const char* const parts[] = {
      "F1",   " = Print  ", "↑ ↓", " = Pick Payment  ", "PgDn PgUp", " = Next/Prev 12 Pmts  ",
      " Esc", " = Main"};
  for (int i = 0; i < 8; ++i) {
    s.TextColor(i % 2 == 0 ? c.KeyColor : c.NormalColor);
    s.Write(parts[i]);
  }
}

void Label(Screen& s, const Colors& c, std::string_view text) {
  s.TextColor(c.KeyColor);
  s.Write(text);
}

void Value(Screen& s, const Colors& c, const std::string& text) {
  s.TextColor(c.HeadingColor);
  s.Write(text);
}

bool IsPayment(const Workspace& ws, int m) {
  return m >= 1 && m <= ws.loan.PaymentCount && m <= kMaxScheduleRows;
}

}  // namespace

void ShowScheduleLoanRows(Context& ctx) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  const bool arm = ws.tables.ScheduleIsArm;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  s.WriteAt(23, 4, FormatMoney(arm ? ws.arm.ArmLoanAmount : ws.loan.LoanAmount, 14, 2, true));
  s.WriteAt(59, 4, FormatInteger(ScheduleTermYears(ws.loan), 4));
  if (arm) {
    s.GotoXY(1, 6);
    Label(s, c, "  Interest: ");
    Value(s, c, FormatFixed(ws.arm.ArmInitialRate, 6, 3));
    Label(s, c, " % First Year, ");
    Value(s, c, FormatFixed(ws.arm.ArmMaxIncrease, 6, 3));
    Label(s, c, " %/Year Maximum Increase, ");
    Value(s, c, FormatFixed(ws.arm.ArmRateCap, 6, 3));
    Label(s, c, " % Cap");
  } else {
    s.WriteAt(24, 6, FormatMoney(ws.loan.RegularPayment, 13, 2, true));
    s.WriteAt(62, 6, FormatFixed(ws.loan.YearlyRate, 6, 3));
  }
  s.TextColor(c.HeadingColor);
}

void ShowModifySummary(Context& ctx) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  ShowScheduleLoanRows(ctx);
  s.GotoXY(2, 8);
  Label(s, c, "Total Interest Paid: ");
  Value(s, c, FormatMoney(ws.tables.ScheduleTotalInterest, 14, 2, true));
  s.GotoXY(45, 8);
  Label(s, c, "Interest Saved: ");
  Value(s, c, FormatMoney(ws.tables.InterestSaved, 14, 2, true));
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

void RunModifyPayments(Context& ctx, ScheduleHeader header) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  EditorState e;
  ScheduleTables& t = ws.tables;

  t.ModifyMode = true;
  DrawScheduleScreen(ctx, kTitle);
  if (!ReuseCurrentSchedule(ws.loan, t)) {
    RunPaymentWindow(ctx, kTitle, OpenedFrom::Schedule);
    BuildStandardSchedule(ws.loan, t, ws.loan.RegularPayment, ws.loan.YearlyRate);
  }
  DrawModifyKeyBar(ctx);
  const double interestAtEntry = t.ScheduleTotalInterest;
  t.InterestSaved = 0;
  ShowModifySummary(ctx);

  int pageStart = 1;
  int line = 0;  // the cursor line of the page, 0 to 11
  e.FieldWidth = kPaymentWidth;
  e.InsertMode = false;
  e.FieldColumn = kPaymentColumn;

  for (bool done = false; !done;) {
    s.SetColors(c.HeadingColor, c.ScreenBackground);
    ShowSchedulePage(ctx, pageStart);
    ShowModifySummary(ctx);
    const int m = pageStart + line;
    e.FieldRow = line + kFirstPageRow;
    // A line without a payment is an empty field; what is typed there changes nothing.
    e.FieldText = IsPayment(ws, m) ? FormatFixed(t.Schedule[m].Payment, kPaymentWidth, 2) : "";
    s.SetColors(c.NormalColor, c.WindowBackground);
    const EditResult edit = EditField(s, e);
    s.SetColors(c.HeadingColor, c.ScreenBackground);
    done = edit.Escaped();

    // Only a raise counts; an equal or lower amount is ignored without a sound.
    RaisePayment(ws.loan, ws.arm, t, m, edit.value, interestAtEntry);

    if (edit.EndedBy(scan::Up)) {
      line = line <= 0 ? kPageLines - 1 : line - 1;
    } else if (edit.EndedBy(scan::Down)) {
      ++line;
      if (line > kPageLines - 1 || pageStart + line > ws.loan.PaymentCount) {
        line = 0;
      }
    } else if (edit.EndedBy(scan::PgUp)) {
      pageStart = PreviousPageStart(pageStart, ws.loan.PaymentCount);
      ShowSchedulePage(ctx, pageStart);
    } else if (edit.EndedBy(scan::PgDn)) {
      pageStart = NextPageStart(pageStart, ws.loan.PaymentCount);
      ShowSchedulePage(ctx, pageStart);
    } else if (edit.EndedBy(scan::F1)) {
      if (AskPrinterReady(ctx, " Print Schedule ", c.PopupBackground)) {
        PrintSchedule(ctx, kTitle, header);
      }
    }
    // Every other key (Enter, Tab, Esc, ...) leaves the cursor on the same payment.
  }
  t.ScheduleModified = true;
  t.ModifyMode = false;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
