// Menu item 13, modifying individual payments: the payment column of the current schedule is
// edited in place, a raised payment recomputes the rest of the schedule at once, and the
// interest saved since the screen was entered is shown.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 13. Works on whatever schedule the table holds (plain,
// adjustable-rate or already modified); when there is none it runs the payment window and
// builds the plain one first. Leaves ScheduleModified set.
// Its printout starts each page with the header lines `header` names.
void RunModifyPayments(Context& ctx, ScheduleHeader header);

// Rows 4 and 6 of a schedule that may be adjustable-rate: the loan amount (ArmLoanAmount for an
// adjustable-rate schedule), the term the schedule actually runs in whole years, and either the
// payment and yearly rate or the adjustable-rate line with its three rates over the labels of
// row 6. Values in HeadingColor, labels in KeyColor, on ScreenBackground.
void ShowScheduleLoanRows(Context& ctx);

// Rows 4, 6 and 8 of this screen: the loan rows, "Total Interest Paid: " and
// "Interest Saved: " with their amounts. Leaves HeadingColor on ScreenBackground set.
void ShowModifySummary(Context& ctx);

}  // namespace quill
