// The schedule in the table and the closing-cost worksheet as data, for CSV and JSON. Which
// columns a schedule has follows the screen that built it (the running menu item), as the
// printout's header does: the savings screen adds the savings columns, the tax-year screen the
// date and tax year of every payment.
#pragma once

#include <string>

#include "export/table_formats.h"
#include "loanmath/taxyear.h"
#include "workspace/workspace.h"

namespace quill {

// A payment date as "YYYY-MM-DD".
std::string IsoDate(const PaymentDate& date);

// Rows 1 to the table's ScheduleRows: payment_number, payment, interest, principal,
// interest_to_date, balance (+ to_savings, savings_balance | + date, tax_year); totals payments,
// total_interest, total_paid and, on the screens that show it, interest_saved.
ReportTable ScheduleTable(const Workspace& ws, ReportFields inputs);

// One row per item of the worksheet: section, item, amount; totals per section and the cash
// required at closing (`cashAtClosing`, which the worksheet computes).
ReportTable ClosingCostTable(const Workspace& ws, double cashAtClosing, ReportFields inputs);

}  // namespace quill
