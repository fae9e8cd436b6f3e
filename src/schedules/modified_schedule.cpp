/*
 * Gives the screens that modify a schedule a common start, summary and exit, tied together by the
 * ScheduleModified flag that the exit sets and the start tests.
 */
#include "schedules/modified_schedule.h"

#include "calculators/calculator_windows.h"
#include "loanmath/amortization.h"
#include "schedules/schedule_screen.h"

namespace quill {

void UseScheduleOrBuildPlain(Context& ctx, const std::string& windowTitle, ReusedSchedule reuse) {
  Workspace& ws = ctx.ws;
  const ScheduleTables& t = ws.tables;
  // With Plain, a table left behind by a modification screen is rebuilt through the payment
  // window; with Any, only a missing schedule is.
  if (!t.ScheduleBuilt || (reuse == ReusedSchedule::Plain && t.ScheduleModified)) {
    RunPaymentWindow(ctx, windowTitle, OpenedFrom::Schedule);
    ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
    ApplyToCurrentLoan(ws.tables.Last, ws.loan);
    ws.tables.ScheduleBuilt = true;
  }
  RingIfNeverPaidOff(ctx);
}

void ShowModifiedSummary(Context& ctx, double payment) {
  const Schedule& t = ctx.ws.tables.Last;
  ShowSummaryValues(ctx, ShownTermYears(t), payment, "Interest Saved: ", t.InterestSaved());
}

void LeaveModifiedSchedule(Context& ctx) {
  ctx.ws.tables.ScheduleModified = true;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
