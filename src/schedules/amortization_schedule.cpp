/*
 * Runs the standard schedule from the payment window through building and paging to the main
 * screen, sharing its result through ws.tables.
 */
#include "schedules/amortization_schedule.h"

#include "calculators/calculator_windows.h"
#include "loanmath/amortization.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"

namespace quill {

namespace {
constexpr const char* kTitle = kAmortizationTitle;
}  // namespace

void RunAmortizationSchedule(Context& ctx, ScheduleHeader header) {
  Workspace& ws = ctx.ws;
  DrawScheduleScreen(ctx, kTitle);
  DrawScheduleKeyBar(ctx);
  // Comes before the build, which takes the payment and rate from ws.loan as they stand
  // afterwards.
  RunPaymentWindow(ctx, kTitle, OpenedFrom::Schedule);
  ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.tables.ScheduleBuilt = true;
  ShowScheduleSummary(ctx);
  RingIfNeverPaidOff(ctx);

  // Printing happens from inside the paging, with `header` copied into its callback.
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx, header] { PrintSchedule(ctx, kTitle, header); });
  ReturnToMainScreen(ctx);
}

}  // namespace quill
