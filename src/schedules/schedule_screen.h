// The full-screen schedule layout that every schedule screen shares: the fixed texts of rows 1
// to 10, the twelve payment lines of a page and the key bar.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "workspace/context.h"

namespace quill {

// KeyColor on ScreenBackground, clears the screen, draws the title centred on row 1 and the
// fixed texts of rows 4 to 10 (no values).
void DrawScheduleScreen(Screen& s, const Colors& c, const std::string& title);

// The box of rows 23 to 25 with "F1 = Print  F2 = Chart  PgDn PgUp = Next/Prev 12 Payments  Esc
// = Main Menu".
void DrawScheduleKeyBar(Screen& s, const Colors& c);

// The twelve payment lines for payment numbers start to start + 11 (rows 11 to 22), in the
// current colours; returns the interest of the year from `start` (YearInterestFrom). In
// ModifyMode the payment is a plain editable field.
double ShowSchedulePage(Context& ctx, int start);

// The interest of the payments start to start + PaymentsPerYear - 1 that the schedule has.
double YearInterestFrom(const Schedule& schedule, int start);

// Line `line` (0 to 11) of the page that starts at payment `start`, as ShowSchedulePage draws
// it: a screen that changed only one line of the page puts back only that line.
void ShowPageLine(Context& ctx, int start, int line);

// The values of rows 4, 6 and 8 of the standard schedule screen for the schedule in the table:
// loan amount, term, payment, rate, "Total Interest Paid: " and "Total Payout: " with their
// amounts.
void ShowScheduleSummary(Context& ctx);

// The same rows with the term, the payment and the last label and amount of row 8 given (the
// modified schedules show "Interest Saved: " there); the loan amount and the rate are those the
// schedule in the table was built for. Leaves HeadingColor on ScreenBackground.
void ShowSummaryValues(Context& ctx, int termYears, double payment, const std::string& lastLabel,
                       double lastValue);

// What a schedule screen says in place of its totals when the schedule's payment does not
// exceed the interest it must cover.
inline constexpr std::string_view kNeverPaidOff =
    "Payment does not cover the interest: never paid off";

// The term a schedule screen shows: the whole years of the schedule's rows, or the term it was
// built for when it could never be paid off (it has no rows).
int ShownTermYears(const Schedule& schedule);

// When the schedule in the workspace could never be paid off: the bell, once as a screen opens
// on it (its totals row says why).
void RingIfNeverPaidOff(Context& ctx);

// Row 8 of a schedule screen for a schedule that could never be paid off: kNeverPaidOff in
// KeyColor over the whole row. Returns whether it was written (false: the schedule has its
// totals).
bool ShowNeverPaidOff(Context& ctx);

// Leaves a full-screen schedule: the main screen put back from MainScreenSave and saved again
// at once.
void ReturnToMainScreen(Context& ctx);

// Pages the schedule in the table twelve payments at a time until Esc: PgDn and PgUp with wrap
// in both directions over its rows, F1 asks for the printer and calls `print` when it is ready,
// F2 shows the schedule as a chart until F2 or Esc; every other key does nothing. `showPage` draws
// the page that starts at the given payment number. Returns the key that ended the paging (Esc).
EditResult RunSchedulePaging(Context& ctx, const std::function<void(int)>& showPage,
                             const std::function<void()>& print);

// Paging: PgUp and PgDn move the page start by 12 with wrap in both directions.
int PreviousPageStart(int start, int paymentCount);
int NextPageStart(int start, int paymentCount);

}  // namespace quill
