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

// The one-line prompt for the number of years to remove: the edit that ended it, Esc or the
// number taken. The number must be at least 1 and below the term in whole years; anything else
// beeps and is edited again.
EditResult AskYearsToRemove(Context& ctx) {
  SavedScreen under;  // the screen under the window
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  EditorState e;
  const int years = 0;
  s.OpenWindow(PopupWindow(c, c.WindowForeground, {10, 15, 65, 15}, kTitle), under);
  s.Write(" Enter Number of Years to Remove From Loan: ");
  e.FieldColumn = s.WhereX();
  e.FieldRow = 1;
  s.SetColors(c.WindowForeground, c.WindowBackground);
  s.Write(FormatInteger(years, 2));
  e.InsertMode = false;
  e.FieldWidth = 2;
  const int limit = AcceleratedYearsLimit(ws.tables.Last);
  EditResult edit;
  while (true) {
    e.FieldText = FormatInteger(years, 2);  // a refused number is edited again from 0
    edit = EditField(s, e);
    if (edit.Escaped() || !AcceleratedRefusal(static_cast<int>(edit.value), limit)) {
      break;
    }
    s.Bell();
  }
  s.CloseWindow(under);
  return edit;
}

}  // namespace

void ShowAcceleratedValues(Context& ctx) {
  ShowModifiedSummary(ctx, ctx.ws.tables.Last.Loan().Payment);
}

void RunAcceleratedSchedule(Context& ctx, ScheduleHeader header) {
  Workspace& ws = ctx.ws;
  DrawScheduleScreen(ctx.screen, ctx.ws.colors, kTitle);
  UseScheduleOrBuildPlain(ctx, kTitle);
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);
  ws.tables.Last.CompareWith(ws.tables.Last.TotalInterest());  // nothing saved yet
  ShowAcceleratedValues(ctx);
  const EditResult asked = AskYearsToRemove(ctx);
  if (asked.Escaped()) {
    // Nothing was built: the plain schedule and its flags stay as they were.
    ReturnToMainScreen(ctx);
    return;
  }
  ws.tables.Last =
      ApplyModification(ws.tables.Last, AcceleratedPayments{static_cast<int>(asked.value)},
                        ws.loan.LoanAmount)
          .schedule;
  ShowAcceleratedValues(ctx);
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx, header] { PrintSchedule(ctx, kTitle, header); });
  LeaveModifiedSchedule(ctx);
}

}  // namespace quill
