// Menu item 12, the accelerated payment schedule: a chosen number of payments at the start of
// the loan each pay the principal of the following year as well, and each removes one year.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 12 (the menu refuses it while the schedule is adjustable-rate).
// Its printout starts each page with the header lines `header` names.
void RunAcceleratedSchedule(Context& ctx, ScheduleHeader header);

// Loan amount, term of the schedule shown, regular payment, rate, total interest and interest
// saved, on rows 4, 6 and 8.
void ShowAcceleratedValues(Context& ctx);

}  // namespace quill
