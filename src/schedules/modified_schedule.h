// Pieces shared by the screens that modify a schedule (modify individual payments, accelerated,
// increased, bi-weekly, savings payoff): the start from the schedule in the table or a fresh
// plain one, the summary values and the way out. They page with RunSchedulePaging.
#pragma once

#include <string>

#include "schedules/schedule_screen.h"
#include "workspace/context.h"

namespace quill {

// Which schedule in the table a modification screen works on as it stands.
enum class ReusedSchedule {
  Any,    // whatever the table holds: plain, adjustable-rate or modified already
  Plain,  // only a plain schedule: none once a modification screen has been left
};

// When the table holds no schedule that `reuse` allows, runs the payment window with
// `windowTitle` (footer "to Continue.") and builds the plain schedule of the loan it leaves.
// Otherwise the table is used as it stands, with the rows, term and rates it was built with.
void UseScheduleOrBuildPlain(Context& ctx, const std::string& windowTitle,
                             ReusedSchedule reuse = ReusedSchedule::Plain);

// Rows 4, 6 and 8 of a modified schedule, values in HeadingColor and labels in KeyColor on
// ScreenBackground: loan amount, the term of the schedule shown, `payment`, the yearly rate,
// "Total Interest Paid: " and "Interest Saved: " with their amounts. Leaves HeadingColor on
// ScreenBackground set.
void ShowModifiedSummary(Context& ctx, double payment);

// Leaves a modification screen after its schedule was built: ScheduleModified set, so the next
// modification screen starts from the plain schedule again, and the main screen put back.
void LeaveModifiedSchedule(Context& ctx);

}  // namespace quill
