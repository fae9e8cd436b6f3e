#include "schedules/modify_payments.h"

#include <string>

#include "loanmath/amortization.h"
#include "loanmath/limits.h"
#include "loanmath/modify.h"
#include "schedules/adjustable_rate_line.h"
#include "schedules/modified_schedule.h"
#include "schedules/pager.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/field_editor.h"
#include "screen/format.h"
#include "screen/key_help.h"

namespace quill {

namespace {

constexpr const char* kTitle = kModifiedTitle;
constexpr int kFirstPageRow = 11;
// Where ShowSchedulePage writes the plain payment while ModifyMode is set.
constexpr int kPaymentColumn = 10;
constexpr int kPaymentWidth = 9;

// The keys fill columns 3 to 75: one more word would run over the box's right edge.
void DrawModifyKeyBar(Screen& s, const Colors& c) {
  DrawKeyBar(s, c.LabelColor, c.KeyColor, c.NormalColor, c.ScreenBackground,
             {{"F1", " = Print  "},
              {"F2", " = Chart  "},
              {"↑ ↓", " = Pick Payment  "},
              {"PgDn PgUp", " = Page  "},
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
    WriteAdjustableRateLine(s, c, 6, ws.arm);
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

  int line = 0;  // the cursor line of the page, 0 to 11
  bool raised = false;
  e.FieldWidth = kPaymentWidth;
  e.InsertMode = false;
  e.FieldColumn = kPaymentColumn;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  ShowSchedulePage(ctx, 1);
  ShowModifySummary(ctx);

  PagerHooks hooks;
  hooks.showPage = [&](int pageStart) { ShowSchedulePage(ctx, pageStart); };
  // A pass edits the payment on the cursor line. Only a raise counts; an equal or lower amount
  // is ignored without a sound. Then nothing is redrawn: the next edit of the same line shows
  // its payment again, and a move to another line puts back only the line it leaves.
  hooks.readKey = [&](int pageStart) {
    const EditResult edit = EditPaymentLine(ctx, e, pageStart, line);
    raised = RaisePayment(t.Last, pageStart + line, edit.value, interestAtEntry);
    if (raised) {
      ShowSchedulePage(ctx, pageStart);
      ShowModifySummary(ctx);
    }
    return edit.key;
  };
  hooks.previousPage = [&](int pageStart) { return PreviousPageStart(pageStart, t.Last.size()); };
  hooks.nextPage = [&](int pageStart) { return NextPageStart(pageStart, t.Last.size()); };
  hooks.print = [&] { PrintSchedule(ctx, kTitle, header); };
  hooks.addedKeys = {ChartKey(ctx)};
  // Up and Down pick the payment; every other key (Enter, Tab, ...) leaves the cursor on the
  // same payment.
  hooks.otherKey = [&](const Key& key, int pageStart) {
    const bool up = key.extended && key.code == scan::Up;
    const bool down = key.extended && key.code == scan::Down;
    if ((up || down) && !raised) {
      ShowPageLine(ctx, pageStart, line);
    }
    if (up) {
      line = line <= 0 ? kPageRows - 1 : line - 1;
    } else if (down) {
      ++line;
      if (line > kPageRows - 1 || pageStart + line > t.Last.size()) {
        line = 0;
      }
    }
  };
  RunPager(ctx, 1, hooks);
  t.ScheduleModified = true;
  t.ModifyMode = false;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
