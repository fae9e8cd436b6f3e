// What a chart of a schedule shows, gathered before anything is drawn: the title lines, the
// balance after every payment, the yearly interest and principal, and for a modified schedule
// the balance of the plain schedule beside it. Every picture of a schedule (a file or the
// screen) is drawn from one of these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loanmath/schedule.h"
#include "loanmath/yearly.h"

namespace quill::chart {

struct ChartModel {
  std::string title;     // the loan: amount, rate, term, payments per year
  std::string subtitle;  // the modification, and the interest it saved
  double principal = 0;  // the balance before the first payment
  int paymentsPerYear = 12;
  std::vector<double> balances;       // after payments 1, 2, ...
  std::vector<double> plainBalances;  // the plain schedule's, beside a modified one; else empty
  std::vector<YearSummary> years;     // interest and principal paid in each year
  // Years are calendar (tax) years rather than years of the loan; the principal is then owed
  // from `startYear` on (the year and the fraction of it before the first payment's period).
  bool calendarYears = false;
  double startYear = 0;
};

// What a chart of a schedule without payments (a loan never paid off, a loan of 0) shows in
// place of its axes, the bars and the line: there is no balance or payment to scale them to.
inline constexpr std::string_view kNoPaymentsToDraw = "The schedule has no payments to draw";

// The balances of `rows`, in order.
std::vector<double> BalancesOf(const std::vector<ScheduleRow>& rows);

// The model of a schedule: its rows summed up by the loan's years (or `rowYears` when given).
ChartModel ModelOf(const std::vector<ScheduleRow>& rows, double principal, int paymentsPerYear,
                   std::string title, std::string subtitle);

// The years axis runs from `first` to `last` in the years of the model: for loan years 0 (the
// start) to the number of years (at least 1), for calendar years the first to the end of the
// last.
struct YearSpan {
  double first = 0;
  double last = 1;
};
YearSpan YearsShown(const ChartModel& model);

// Where the balance after payment n (0 for the principal) falls on the years axis.
double YearOfPayment(const ChartModel& model, int n);
// Where the bar of a year starts on the years axis; it is one year wide.
double BarStart(const ChartModel& model, const YearSummary& year);

// The highest balance and the highest year's payments of the model (0 when it has none).
double HighestBalance(const ChartModel& model);
double HighestYearPaid(const ChartModel& model);

}  // namespace quill::chart
