// The calculator windows of the main menu. Each runs its form until Esc, closes its window and
// returns with the screen as it was.
#pragma once

#include <string>

#include "calculators/window_lines.h"
#include "workspace/context.h"

namespace quill {

// Fixed-rate windows. The payment window (item 4, title " Monthly Payment ") is also the first
// step of the schedule screens, which pass their own title.
void RunPaymentWindow(Context& ctx, const std::string& title, OpenedFrom from);
void RunNumberOfPaymentsWindow(Context& ctx);  // item 5
void RunLoanAmountWindow(Context& ctx);        // item 7
void RunBalanceWindow(Context& ctx);           // item 6
void RunArmPaymentsWindow(Context& ctx);       // item 9
void RunQualifyingWindow(Context& ctx);        // item 1
void RunLoanComparison(Context& ctx);          // item 3

}  // namespace quill
