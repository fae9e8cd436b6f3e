#include "shell/menu_items.h"

#include "calculators/calculator_windows.h"
#include "closing/worksheet.h"
#include "schedules/accelerated.h"
#include "schedules/amortization_schedule.h"
#include "schedules/arm_amortization.h"
#include "schedules/biweekly.h"
#include "schedules/increased.h"
#include "schedules/modify_payments.h"
#include "schedules/savings_payoff.h"
#include "schedules/tax_year.h"
#include "shell/help.h"

namespace quill {

void RunMenuItem(Context& ctx, int item) {
  (void)ctx;
  switch (item) {
    case 1:
      RunQualifyingWindow(ctx);
      break;
    case 2:
      RunClosingCostWorksheet(ctx);
      break;
    case 3:
      RunLoanComparison(ctx);
      break;
    case 4:
      RunPaymentWindow(ctx, " Monthly Payment ");
      break;
    case 5:
      RunNumberOfPaymentsWindow(ctx);
      break;
    case 6:
      RunBalanceWindow(ctx);
      break;
    case 7:
      RunLoanAmountWindow(ctx);
      break;
    case 8:
      RunAmortizationSchedule(ctx);
      break;
    case 9:
      RunArmPaymentsWindow(ctx);
      break;
    case 10:
      RunArmAmortization(ctx);
      break;
    case 11:
      RunTaxYear(ctx);
      break;
    case 12:
      RunAcceleratedSchedule(ctx);
      break;
    case 13:
      RunModifyPayments(ctx);
      break;
    case 14:
      RunBiweeklySchedule(ctx);
      break;
    case 15:
      RunIncreasedSchedule(ctx);
      break;
    case 16:
      RunSavingsPayoff(ctx);
      break;
    default:
      break;  // items whose screens do not exist yet do nothing
  }
}

void ShowMenuHelp(Context& ctx, int item) {
  const Colors& c = ctx.ws.colors;
  ShowHelp(ctx, item, c.HeadingColor, c.WindowBackground, c.WindowForeground, c.FrameStyle);
}

}  // namespace quill
