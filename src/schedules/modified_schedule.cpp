#include "schedules/modified_schedule.h"

#include "calculators/calculator_windows.h"
#include "loanmath/amortization.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "screen/format.h"

namespace quill {

int ScheduleTermYears(const FixedLoan& loan) {
  if (loan.PaymentsPerYear <= 0) {
    return 0;
  }
  return loan.PaymentCount / loan.PaymentsPerYear;
}

void StartFromPlainSchedule(Context& ctx, const std::string& windowTitle) {
  Workspace& ws = ctx.ws;
  if (!ws.tables.ScheduleModified && ReuseCurrentSchedule(ws.loan, ws.tables)) {
    return;
  }
  RunPaymentWindow(ctx, windowTitle, OpenedFrom::Schedule);
  BuildStandardSchedule(ws.loan, ws.tables, ws.loan.RegularPayment, ws.loan.YearlyRate);
}

void ShowModifiedSummary(Context& ctx, double payment) {
  const Workspace& ws = ctx.ws;
  ShowSummaryValues(ctx, ScheduleTermYears(ws.loan), payment, "Interest Saved: ",
                    ws.tables.InterestSaved);
}

void LeaveModifiedSchedule(Context& ctx) {
  ctx.ws.menu.MenuKey = 0;
  ctx.ws.tables.ScheduleModified = true;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
