// Pieces shared by the screens that modify the plain schedule (accelerated, increased,
// bi-weekly, savings payoff): the start from a fresh plain schedule, the summary values, the
// paging loop and the way out.
#pragma once

#include <functional>
#include <string>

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

// Pages a schedule twelve payments at a time until Esc: PgDn and PgUp with wrap in both
// directions, F1 asks for the printer and calls `print` when it is ready; every other key does
// nothing. `showPage` draws the page that starts at the given payment number. Returns with
// MenuKey cleared.
void RunSchedulePaging(Context& ctx, const std::function<void(int)>& showPage,
                       const std::function<void()>& print);

// Leaves a modification screen after its schedule was built: ScheduleModified set, so the next
// modification screen starts from the plain schedule again, and the main screen put back.
void LeaveModifiedSchedule(Context& ctx);

}  // namespace quill
