// Menu item 10, the adjustable-rate amortization schedule: one year of twelve payments per page,
// with that year's rate and monthly payment edited in place at the top of the page.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 10. It takes the adjustable-rate loan as it stands (no input window
// first), seeds the yearly rates and builds the schedule. A term outside 1 to kMaxTermYears
// years, or a loan of other than 12 payments a year, only beeps and leaves the menu where it
// was. On the way out the workspace holds the adjustable-rate schedule.
// Its printout starts each page with the header lines `header` names.
void RunArmAmortization(Context& ctx, ScheduleHeader header);

}  // namespace quill
