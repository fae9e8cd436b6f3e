#include "schedules/amortization_schedule.h"

#include "calculators/calculator_windows.h"
#include "loanmath/amortization.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"

namespace quill {

namespace {
constexpr char kTitle[] = "Amortization Schedule";
}  // namespace

void RunAmortizationSchedule(Context& ctx) {
  Workspace& ws = ctx.ws;
  DrawScheduleScreen(ctx, kTitle);
  DrawScheduleKeyBar(ctx);
  ws.menu.FromMainMenu = false;
  RunPaymentWindow(ctx, kTitle);
  BuildStandardSchedule(ws.loan, ws.tables, ws.loan.RegularPayment, ws.loan.YearlyRate);
  ShowScheduleSummary(ctx);

  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx] { PrintSchedule(ctx, kTitle); });
  ReturnToMainScreen(ctx);
}

}  // namespace quill
