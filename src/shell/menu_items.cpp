#include "shell/menu_items.h"

#include "calculators/calculator_windows.h"
#include "closing/worksheet.h"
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
    default:
      break;  // items whose screens do not exist yet do nothing
  }
}

void ShowMenuHelp(Context& ctx, int item) {
  const Colors& c = ctx.ws.colors;
  ShowHelp(ctx, item, c.HeadingColor, c.WindowBackground, c.WindowForeground, c.FrameStyle);
}

}  // namespace quill
