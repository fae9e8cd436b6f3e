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
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  MenuState& m = ws.menu;
  DrawScheduleScreen(ctx, kTitle);
  DrawScheduleKeyBar(ctx);
  ws.menu.FromMainMenu = false;
  RunPaymentWindow(ctx, kTitle);
  BuildStandardSchedule(ws.loan, ws.tables, ws.loan.RegularPayment, ws.loan.YearlyRate);
  ShowScheduleSummary(ctx);

  m.MenuKey = 0;
  m.KeyExtended = false;
  int start = 1;
  while (!(m.MenuKey == chr::Esc && !m.KeyExtended)) {
    s.SetColors(ws.colors.HeadingColor, ws.colors.ScreenBackground);
    ShowSchedulePage(ctx, start);
    const Key key = s.GetKey();
    m.MenuKey = key.code;
    m.KeyExtended = key.extended;
    if (!key.extended) {
      continue;  // of the plain keys only Esc counts, at the top of the loop
    }
    switch (key.code) {
      case scan::PgUp:
        start = PreviousPageStart(start, ws.loan.PaymentCount);
        break;
      case scan::PgDn:
        start = NextPageStart(start, ws.loan.PaymentCount);
        break;
      case scan::F1:
        if (AskPrinterReady(ctx, " Print Schedule ", ws.colors.PopupBackground)) {
          PrintSchedule(ctx, kTitle);  // Esc while printing ends the printout, not the screen
        }
        break;
      default:
        break;
    }
  }
  ReturnToMainScreen(ctx);
}

}  // namespace quill
