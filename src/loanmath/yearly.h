// A schedule summed up year by year: what was paid in each year of the loan (or each tax year),
// of it how much was interest and how much principal, and what was still owed at its end. The
// yearly report and the charts read these.
#pragma once

#include <vector>

#include "loanmath/schedule.h"
#include "loanmath/taxyear.h"

namespace quill {

struct YearSummary {
  int Year = 0;      // 1 for the loan's first year, or the calendar year of a tax year
  int Payments = 0;  // payments made in the year
  double Paid = 0;
  double Interest = 0;
  double Principal = 0;
  double Balance = 0;  // owed after the year's last payment
};

// The year of every row (rowYears[i] for row i + 1): the loan's years, `paymentsPerYear` rows
// each (at least one a year).
std::vector<int> LoanYearOfRows(int rows, int paymentsPerYear);

// The same for the calendar years of the payment dates from `first` on, stepped as the tax-year
// printout steps them.
std::vector<int> TaxYearOfRows(int rows, const PaymentDate& first, int paymentsPerYear);

// One summary for every run of rows with the same year, in the rows' order. `rowYears` gives
// the year of each row and has as many entries as `rows`.
std::vector<YearSummary> SummarizeYears(const std::vector<ScheduleRow>& rows,
                                        const std::vector<int>& rowYears);

}  // namespace quill
