// Menu item 16, paying extra into savings: a fixed deposit into a savings account with every
// payment, and the loan paid off from the savings as soon as they cover what is still owed.
// Works on the plain fixed-rate schedule or on the adjustable-rate one when that was built last.
#pragma once

#include <string>

#include "schedules/schedule_print.h"
#include "workspace/context.h"

namespace quill {

// The screen of menu item 16.
void RunSavingsPayoff(Context& ctx);

// KeyColor on ScreenBackground, clears the screen, writes the title centred on row 1 and every
// label of rows 4 to 10.
void DrawSavingsScreen(Screen& s, const Colors& c, const std::string& title);

// The values of rows 4 to 8 (row 5 becomes the adjustable-rate line for an adjustable-rate
// schedule). Leaves HeadingColor on ScreenBackground set.
void ShowSavingsValues(Context& ctx);

// The twelve payment lines for payment numbers start to start + 11 (rows 11 to 22): payment,
// remaining balance, deposit and savings balance; blanks outside the schedule.
void ShowSavingsPage(Context& ctx, int start);

// The savings printout: every payment with its deposit and savings balance, with page headers.
void PrintSavingsSchedule(Context& ctx, const std::string& title);

}  // namespace quill
