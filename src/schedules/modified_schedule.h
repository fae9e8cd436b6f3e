// Pieces shared by the screens that modify the plain schedule (accelerated, increased,
// bi-weekly, savings payoff): the start from a fresh plain schedule, the summary values and the way
// out. They page with RunSchedulePaging.
#pragma once

#include <string>

#include "schedules/schedule_screen.h"
#include "workspace/workspace.h"

namespace quill {

// The term in whole years of the schedule in the table: PaymentCount div PaymentsPerYear
// (0 without payments per year).
int ScheduleTermYears(const FixedLoan& loan);

// When the table holds no schedule, or a modification screen has been left since the plain
// schedule was built, runs the payment window with `windowTitle` (footer "to Continue.") and
// builds the plain schedule of the loan it leaves. Otherwise the table is used as it stands.
void StartFromPlainSchedule(Context& ctx, const std::string& windowTitle);

// Rows 4, 6 and 8 of a modified schedule, values in HeadingColor and labels in KeyColor on
// ScreenBackground: loan amount, the term of the schedule shown, `payment`, the yearly rate,
// "Total Interest Paid: " and "Interest Saved: " with their amounts. Leaves HeadingColor on
// ScreenBackground set.
void ShowModifiedSummary(Context& ctx, double payment);

// Leaves a modification screen after its schedule was built: ScheduleModified set, so the next
// modification screen starts from the plain schedule again, and the main screen put back.
void LeaveModifiedSchedule(Context& ctx);

}  // namespace quill
