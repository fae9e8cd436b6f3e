/*
 * Builds a chart model from schedule rows and answers the questions of scale that the drawing code
 * asks of it. YearOfPayment and BarStart place payments and bars on one years axis, whose ends
 * come from YearsShown, and the two Highest functions give the values the money axes must reach.
 */
#include "chart/chart_model.h"

#include <algorithm>
#include <cmath>

namespace quill::chart {

std::vector<double> BalancesOf(const std::vector<ScheduleRow>& rows) {
  std::vector<double> balances;
  balances.reserve(rows.size());
  for (const ScheduleRow& row : rows) {
    balances.push_back(row.Balance);
  }
  return balances;
}

ChartModel ModelOf(const std::vector<ScheduleRow>& rows, double principal, int paymentsPerYear,
                   std::string title, std::string subtitle) {
  ChartModel model;
  model.title = std::move(title);
  model.subtitle = std::move(subtitle);
  model.principal = principal;
  // YearOfPayment divides by this count, so it is kept at 1 or more.
  model.paymentsPerYear = std::max(1, paymentsPerYear);
  model.balances = BalancesOf(rows);
  model.years =
      SummarizeYears(rows, LoanYearOfRows(static_cast<int>(rows.size()), model.paymentsPerYear));
  return model;
}

YearSpan YearsShown(const ChartModel& model) {
  const int payments =
      static_cast<int>(std::max(model.balances.size(), model.plainBalances.size()));
  if (model.calendarYears) {
    const double first = std::floor(model.startYear);
    // Whole years at both ends, at least one apart so that scales never divide by zero. A start of
    // 2024.5 with 18 monthly payments ends at 2026.0, which gives 2024 to 2026.
    return {first, std::max(first + 1, std::ceil(YearOfPayment(model, payments)))};
  }
  return {0, std::max(1.0, YearOfPayment(model, payments))};
}

double YearOfPayment(const ChartModel& model, int n) {
  return (model.calendarYears ? model.startYear : 0) +
         static_cast<double>(n) / model.paymentsPerYear;
}

double BarStart(const ChartModel& model, const YearSummary& year) {
  // Loan years count from 1, so the bar of year 1 starts at 0.
  return model.calendarYears ? year.Year : year.Year - 1;
}

double HighestBalance(const ChartModel& model) {
  double highest = std::max(0.0, model.principal);
  for (const std::vector<double>* line : {&model.balances, &model.plainBalances}) {
    for (double balance : *line) {
      highest = std::max(highest, balance);
    }
  }
  return highest;
}

double HighestYearPaid(const ChartModel& model) {
  double highest = 0;
  for (const YearSummary& year : model.years) {
    highest = std::max(highest, year.Interest + year.Principal);
  }
  return highest;
}

}  // namespace quill::chart
