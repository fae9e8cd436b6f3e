// Menu item 8, the amortization schedule of the fixed-rate loan: the loan is confirmed in the
// payment window, then its schedule is paged twelve payments at a time and can be printed.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 8. Leaves the plain schedule in the table (ScheduleBuilt set) and the
// main screen put back.
// Its printout starts each page with the header lines `header` names.
void RunAmortizationSchedule(Context& ctx, ScheduleHeader header);

}  // namespace quill
