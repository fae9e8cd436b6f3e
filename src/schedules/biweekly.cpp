/*
 * Replaces the monthly schedule in the table with one paid every two weeks and pages through it.
 * The summary rows are drawn twice, first with half the monthly payment and then with the figures
 * of the replacement. On the way out the table is marked as modified.
 */
#include "schedules/biweekly.h"

#include "loanmath/biweekly.h"
#include "loanmath/schedule_request.h"
#include "schedules/modified_schedule.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"

namespace quill {

namespace {
constexpr const char* kTitle = kBiweeklyTitle;
}  // namespace

void ShowBiweeklyValues(Context& ctx, double biweeklyPayment) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.SetColors(c.KeyColor, c.ScreenBackground);
  s.WriteAt(4, 6, "Biweekly Payments: ");
  ShowModifiedSummary(ctx, biweeklyPayment);
}

void RunBiweeklySchedule(Context& ctx, ScheduleHeader header) {
  Workspace& ws = ctx.ws;
  DrawScheduleScreen(ctx.screen, ctx.ws.colors, kTitle);
  UseScheduleOrBuildPlain(ctx, " The Loan ");
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);
  ws.tables.Last.CompareWith(ws.tables.Last.TotalInterest());  // nothing saved yet
  // First with the monthly term, before the bi-weekly schedule replaces the monthly one.
  ShowBiweeklyValues(ctx, ws.tables.Last.Loan().Payment / 2);
  // Halving has to come before this step: a monthly payment of 1,000.00 is shown above as 500.00,
  // while from here on Loan().Payment belongs to the new schedule.
  ws.tables.Last =
      ApplyModification(ws.tables.Last, BiweeklyPayments{}, ws.loan.LoanAmount).schedule;
  ShowBiweeklyValues(ctx, ws.tables.Last.Loan().Payment);
  RunSchedulePaging(
      ctx, [&ctx](int start) { ShowSchedulePage(ctx, start); },
      [&ctx, header] { PrintSchedule(ctx, kTitle, header); });
  LeaveModifiedSchedule(ctx);
}

}  // namespace quill
