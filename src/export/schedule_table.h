// The schedule in the table and the closing-cost worksheet as data, for CSV and JSON. Which
// columns and totals a schedule has is named by whoever exports it, as the printout it stands
// for shows them: the savings screen adds the savings columns, the tax-year screen the date and
// tax year of every payment, and the modified schedules the interest saved.
#pragma once

#include <functional>
#include <string>

#include "export/table_formats.h"
#include "loanmath/taxyear.h"
#include "workspace/workspace.h"

namespace quill {

// The columns a schedule export has after the six of every payment.
enum class ExtraColumns {
  None,
  Savings,  // to_savings, savings_balance
  TaxYear,  // date, tax_year
};

// What a schedule export holds besides its rows of payments.
struct ScheduleExport {
  ExtraColumns extra = ExtraColumns::None;
  bool interestSaved = false;  // the totals hold interest_saved
};

// The savings schedule: its columns, the interest saved and the interest on savings.
inline constexpr ScheduleExport kSavingsExport{ExtraColumns::Savings, true};
// The tax-year schedule: the date and tax year of every payment.
inline constexpr ScheduleExport kTaxYearExport{ExtraColumns::TaxYear, false};

// A payment date as "YYYY-MM-DD".
std::string IsoDate(const PaymentDate& date);

// Cells that follow a schedule's own at the end of payment n's row (a pmi column), written into
// `out` as the row is.
using ExtraCells = std::function<void(int n, TableWriter& out)>;

// Rows 1 to the table's ScheduleRows, written as they are made (the table holds none of them):
// payment_number, payment, interest, principal,
// interest_to_date, balance, then the columns `kind.extra` names; totals payments,
// total_interest, total_paid, interest_saved when `kind` asks for it and, with the savings
// columns, savings_interest. `more` adds cells to every row; its columns are the caller's to name.
// The table reads the workspace when it is written.
ReportTable ScheduleTable(const Workspace& ws, ScheduleExport kind, ReportFields inputs,
                          ExtraCells more = {});

// One row per item of the worksheet: section, item, amount; totals per section and the cash
// required at closing (`cashAtClosing`, which the worksheet computes).
ReportTable ClosingCostTable(const Workspace& ws, double cashAtClosing, ReportFields inputs);

// The worksheet's CSV: its items, then each category's total and the cash at closing as rows of
// the section "totals", under the names JSON gives them.
std::string ClosingCostCsv(const ReportTable& table);

}  // namespace quill
