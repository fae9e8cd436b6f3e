// Menu item 14, the bi-weekly schedule: half the monthly payment every two weeks, 26 payments a
// year. It leaves 26 payments a year and the bi-weekly term for the rest of the run.
#pragma once

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 14 (the menu runs it only for a fixed-rate schedule with 12 payments
// a year, so only once per run).
// Its printout starts each page with the header lines `header` names.
void RunBiweeklySchedule(Context& ctx, ScheduleHeader header);

// Rows 4, 6 and 8 with "Biweekly Payments: " over the monthly label and `biweeklyPayment`.
void ShowBiweeklyValues(Context& ctx, double biweeklyPayment);

}  // namespace quill
