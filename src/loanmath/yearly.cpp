/*
 * Groups schedule rows by loan year or tax year and totals each group. One of the two labelling
 * functions gives every row a year, and SummarizeYears then walks rows and labels side by side.
 * The labels must therefore be made for the same rows, in the same order.
 */
#include "loanmath/yearly.h"

#include <algorithm>
#include <stdexcept>

namespace quill {

std::vector<int> LoanYearOfRows(int rows, int paymentsPerYear) {
  // At least 1, so the division below cannot be by zero. With 12 a year, i = 11 is still year 1
  // and i = 12 starts year 2.
  const int perYear = std::max(1, paymentsPerYear);
  std::vector<int> years;
  years.reserve(static_cast<std::size_t>(std::max(0, rows)));
  for (int i = 0; i < rows; ++i) {
    years.push_back(i / perYear + 1);
  }
  return years;
}

std::vector<int> TaxYearOfRows(int rows, const PaymentDate& first, int paymentsPerYear) {
  const int daysPerPayment = FirstFullTaxYear(first, paymentsPerYear).DaysPerPayment;
  std::vector<int> years;
  years.reserve(static_cast<std::size_t>(std::max(0, rows)));
  PaymentDate date = first;
  for (int i = 0; i < rows; ++i) {
    // Recorded before stepping, so the first row gets the first payment's own year.
    years.push_back(date.Year);
    date = NextPaymentDate(date, paymentsPerYear, daysPerPayment);
  }
  return years;
}

std::vector<YearSummary> SummarizeYears(const std::vector<ScheduleRow>& rows,
                                        const std::vector<int>& rowYears) {
  if (rows.size() != rowYears.size()) {
    throw std::invalid_argument("a year for every row");
  }
  std::vector<YearSummary> years;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only the latest summary is compared, so equal labels must be adjacent: 1, 2, 1 would give
    // three summaries.
    if (years.empty() || years.back().Year != rowYears[i]) {
      years.push_back(YearSummary{rowYears[i]});
    }
    YearSummary& year = years.back();
    const ScheduleRow& row = rows[i];
    ++year.Payments;
    year.Paid += row.Payment;
    year.Interest += row.Interest;
    year.Principal += row.Principal;
    // Overwritten, not added, so the year keeps the balance after its last payment.
    year.Balance = row.Balance;
  }
  return years;
}

}  // namespace quill
