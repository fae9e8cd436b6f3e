#include "schedules/accelerated.h"

#include <string>

#include "loanmath/accelerated.h"
#include "loanmath/modification_rules.h"
#include "loanmath/schedule_request.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/field_editor.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr const char* kTitle = kAcceleratedTitle;

// The one-line prompt for the number of years to remove. Returns that number, or -1 when the
// user left with Esc. The number must be at least 1 and below the term in whole years; anything
// else beeps and is edited again.
int AskYearsToRemove(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  EditorState e;
  int years = 0;
  s.OpenWindow(PopupWindow(c, c.WindowForeground, {10, 15, 65, 15}, kTitle), ws.saved.PopupSave);
  s.Write(" Enter Number of Years to Remove From Loan: ");
  e.FieldColumn = s.WhereX();
  e.FieldRow = 1;
  s.SetColors(c.WindowForeground, c.WindowBackground);
  s.Write(FormatInteger(years, 2));
  e.InsertMode = false;
  e.FieldWidth = 2;
  const int limit = AcceleratedYearsLimit(ws.tables.Last);
  bool escaped = false;
  while (true) {
    e.FieldText = FormatInteger(years, 2);
    const EditResult edit = EditField(s, e);
    if (edit.Escaped()) {
      escaped = true;
      break;
    }
    if (AcceleratedRefusal(static_cast<int>(edit.value), limit)) {
      s.Bell();
      continue;
    }
    years = static_cast<int>(edit.value);
    break;
  }
  s.CloseWindow(ws.saved.PopupSave);
  return escaped ? -1 : years;
}

}  // namespace

void ShowAcceleratedValues(Context& ctx) {
  ShowModifiedSummary(ctx, ctx.ws.tables.Last.Loan().Payment);
}

void RunAcceleratedSchedule(Context& ctx, ScheduleHeader header) {
  Workspace& ws = ctx.ws;
  DrawScheduleScreen(ctx, kTitle);
  StartFromPlainSchedule(ctx, kTitle);
  DrawScheduleKeyBar(ctx);
  ws.tables.Last.CompareWith(ws.tables.Last.TotalInterest());  // nothing saved yet
  ShowAcceleratedValues(ctx);
  const int years = AskYearsToRemove(ctx);
  if (years < 0) {
    // Nothing was built: the plain schedule and its flags stay as they were.
    ReturnToMainScreen(ctx);
    return;
  }
  ws.tables.Last =
      ApplyModification(ws.tables.Last, AcceleratedPayments{years}, ws.loan.LoanAmount).schedule;
  ShowAcceleratedValues(ctx);
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx, header] { PrintSchedule(ctx, kTitle, header); });
  LeaveModifiedSchedule(ctx);
}

}  // namespace quill
