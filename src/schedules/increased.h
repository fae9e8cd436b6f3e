// Menu item 15, increased payments: a higher payment over a range of payment numbers, and the
// interest it saves against the plain schedule.
#pragma once

#include "workspace/workspace.h"

namespace quill {

// The screen of menu item 15 (the menu refuses it while the schedule is adjustable-rate).
void RunIncreasedSchedule(Context& ctx);

}  // namespace quill
