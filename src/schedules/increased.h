// Menu item 15, increased payments: a higher payment over a range of payment numbers, and the
// interest it saves against the plain schedule.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 15 (the menu refuses it while the schedule is adjustable-rate).
// Its printout starts each page with the header lines `header` names.
void RunIncreasedSchedule(Context& ctx, ScheduleHeader header);

}  // namespace quill
