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
  if (!ws.tables.ScheduleModified && CanReuseSchedule(ws.loan, ws.tables)) {
    return;
  }
  ws.menu.FromMainMenu = false;
  RunPaymentWindow(ctx, windowTitle);
  BuildStandardSchedule(ws.loan, ws.tables, ws.loan.RegularPayment, ws.loan.YearlyRate);
}

void ShowModifiedSummary(Context& ctx, double payment) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  s.WriteAt(23, 4, FormatMoney(ws.loan.LoanAmount, 14, 2, true));
  s.WriteAt(59, 4, FormatInteger(ScheduleTermYears(ws.loan), 4));
  s.WriteAt(24, 6, FormatMoney(payment, 13, 2, true));
  s.WriteAt(62, 6, FormatFixed(ws.loan.YearlyRate, 6, 3));
  s.TextColor(c.KeyColor);
  s.WriteAt(2, 8, "Total Interest Paid: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(ws.tables.ScheduleTotalInterest, 14, 2, true));
  s.TextColor(c.KeyColor);
  s.WriteAt(45, 8, "Interest Saved: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(ws.tables.InterestSaved, 14, 2, true));
}

void LeaveModifiedSchedule(Context& ctx) {
  ctx.ws.menu.MenuKey = 0;
  ctx.ws.tables.ScheduleModified = true;
  ReturnToMainScreen(ctx);
}

}  // namespace quill
