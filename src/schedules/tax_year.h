// Menu item 11, the interest paid in each tax (calendar) year: the date of the first payment,
// then the current schedule one year of payments at a time with that year's interest, and a
// printout with the date of every payment and the totals of every tax year.
#pragma once

#include <string>

#include "workspace/context.h"

namespace quill {

// The screen of menu item 11. Works on whatever schedule the table holds; when there is none
// it builds the plain one from the current loan, without the payment window. The first payment
// date and the page start (PaymentIndex) are kept for the next visit.
void RunTaxYear(Context& ctx);

// Every payment of the schedule with its calendar date, stepped from the first payment date,
// and after the last payment of each calendar year that year's totals. A tax year is never
// split over two pages. Esc while printing ends the printout after the current line, without
// totals for the year in progress.
void PrintTaxYearSchedule(Context& ctx, const std::string& title);

}  // namespace quill
