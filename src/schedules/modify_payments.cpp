#include "schedules/modify_payments.h"
#include "schedules/schedule_chart_view.h"

#include <string>

#include "loanmath/amortization.h"
#include "loanmath/modify.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/field_editor.h"
#include "screen/format.h"
#include "screen/key_help.h"

namespace quill {

namespace {

constexpr const char* kTitle = kModifiedTitle;
constexpr int kPageLines = 12;
constexpr int kFirstPageRow = 11;
// Where ShowSchedulePage writes the plain payment while ModifyMode is set.
constexpr int kPaymentColumn = 10;
constexpr int kPaymentWidth = 9;

void DrawModifyKeyBar(Screen& s, const Colors& c) {
  DrawKeyBar(s, c.LabelColor, c.KeyColor, c.NormalColor, c.ScreenBackground,
             {{"F1", " = Print  "},
              {"F2", " = Chart  "},
              {"↑ ↓", " = Pick Payment  "},
              {"PgDn PgUp", " = Next/Prev  "},
              {" Esc", " = Main"}});
}

void Label(Screen& s, const Colors& c, std::string_view text) {
  s.TextColor(c.KeyColor);
  s.Write(text);
}

void Value(Screen& s, const Colors& c, const std::string& text) {
  s.TextColor(c.HeadingColor);
  s.Write(text);
}

// The payment on `line` of the page at `pageStart` edited in place with `e`. A line without a
// payment is an empty field; what is typed there changes nothing.
EditResult EditPaymentLine(Context& ctx, EditorState& e, int pageStart, int line) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  const int m = pageStart + line;
  e.FieldRow = line + kFirstPageRow;
  e.FieldText =
      ws.tables.Last.Contains(m) ? FormatFixed(ws.tables.Last[m].Payment, kPaymentWidth, 2) : "";
  s.SetColors(c.NormalColor, c.WindowBackground);
  const EditResult edit = EditField(s, e);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  return edit;
}

}  // namespace

void ShowScheduleLoanRows(Context& ctx) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  const bool arm = ws.tables.Last.IsArm();
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  s.WriteAt(23, 4, FormatMoney(ws.tables.Last.Loan().Principal, 14, 2, true));
  s.WriteAt(59, 4, FormatInteger(ShownTermYears(ws.tables.Last), 4));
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
    s.WriteAt(24, 6, FormatMoney(ws.tables.Last.Loan().Payment, 13, 2, true));
    s.WriteAt(62, 6, FormatFixed(ws.tables.Last.Loan().YearlyRate, 6, 3));
  }
  s.TextColor(c.HeadingColor);
}

void ShowModifySummary(Context& ctx) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  ShowScheduleLoanRows(ctx);
  if (ShowNeverPaidOff(ctx)) {
    return;
  }
  s.GotoXY(2, 8);
  Label(s, c, "Total Interest Paid: ");
  Value(s, c, FormatMoney(ws.tables.Last.TotalInterest(), 14, 2, true));
  s.GotoXY(45, 8);
  Label(s, c, "Interest Saved: ");
  Value(s, c, FormatMoney(ws.tables.Last.InterestSaved(), 14, 2, true));
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

void RunModifyPayments(Context& ctx, ScheduleHeader header) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  EditorState e;
  ScheduleTables& t = ws.tables;

  t.ModifyMode = true;
  DrawScheduleScreen(ctx.screen, ctx.ws.colors, kTitle);
  UseScheduleOrBuildPlain(ctx, kTitle, ReusedSchedule::Any);
  DrawModifyKeyBar(ctx.screen, ctx.ws.colors);
  const double interestAtEntry = t.Last.TotalInterest();
  t.Last.CompareWith(interestAtEntry);  // nothing saved yet

  int pageStart = 1;
  int line = 0;  // the cursor line of the page, 0 to 11
  e.FieldWidth = kPaymentWidth;
  e.InsertMode = false;
  e.FieldColumn = kPaymentColumn;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  ShowSchedulePage(ctx, pageStart);
  ShowModifySummary(ctx);

  while (true) {
    const EditResult edit = EditPaymentLine(ctx, e, pageStart, line);
    // Only a raise counts; an equal or lower amount is ignored without a sound. Then nothing is
    // redrawn: the next edit of the same line shows its payment again, and a move to another
    // line puts back only the line it leaves.
    const bool raised = RaisePayment(t.Last, pageStart + line, edit.value, interestAtEntry);
    if (raised) {
      ShowSchedulePage(ctx, pageStart);
      ShowModifySummary(ctx);
    }

    if (edit.Escaped()) {
      break;
    }
    const bool leavesLine = edit.EndedBy(scan::Up) || edit.EndedBy(scan::Down);
    if (leavesLine && !raised) {
      ShowPageLine(ctx, pageStart, line);
    }
    if (edit.EndedBy(scan::Up)) {
      line = line <= 0 ? kPageLines - 1 : line - 1;
    } else if (edit.EndedBy(scan::Down)) {
      ++line;
      if (line > kPageLines - 1 || pageStart + line > t.Last.size()) {
        line = 0;
      }
    } else if (edit.EndedBy(scan::PgUp)) {
      pageStart = PreviousPageStart(pageStart, t.Last.size());
      ShowSchedulePage(ctx, pageStart);
    } else if (edit.EndedBy(scan::PgDn)) {
      pageStart = NextPageStart(pageStart, t.Last.size());
      ShowSchedulePage(ctx, pageStart);
    } else if (edit.EndedBy(scan::F1)) {
      PrintWhenReady(ctx, " Print Schedule ", c.PopupBackground,
                     [&] { PrintSchedule(ctx, kTitle, header); });
    } else if (edit.EndedBy(scan::F2)) {
      RunScheduleChart(ctx);
    }
    // Every other key (Enter, Tab, ...) leaves the cursor on the same payment.
  }
  t.ScheduleModified = true;
  t.ModifyMode = false;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
