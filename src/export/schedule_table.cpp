/*
 * Turns a payment schedule and the closing costs into ReportTables that the table formats can
 * write as CSV or JSON. A schedule table gets its columns, row count and totals at once, but its
 * rows come from a callback that reads the workspace while the table is being written. The
 * closing-cost table is small and holds its rows itself. The cells WriteScheduleRows emits must
 * stay in the order in which ScheduleTable names the columns, since they are matched by position
 * alone.
 */
#include "export/schedule_table.h"

#include <algorithm>
#include <string>

#include "loanmath/taxyear.h"
#include "screen/format.h"

namespace quill {

std::string IsoDate(const PaymentDate& date) {
  // Four digits at least; a year past 9999 keeps every digit rather than lose the first.
  const std::string year = std::to_string(date.Year);
  // Year 800, month 3, day 5 gives "0800-03-05", while year 12024 keeps its five digits.
  return (year.size() < 4 ? FormatZeroPadded(date.Year, 4) : year) + "-" +
         FormatZeroPadded(date.Month, 2) + "-" + FormatZeroPadded(date.Day, 2);
}

namespace {

// Rows 1 to the schedule's last, each written as it is made.
void WriteScheduleRows(const Workspace& ws, ScheduleExport kind, const ExtraCells& more,
                       TableWriter& out) {
  const Schedule& t = ws.tables.Last;
  const Dates& d = ws.dates;
  const int perYear = t.Loan().PaymentsPerYear;
  // The date starts at the first payment and is carried from row to row; it is advanced only when
  // the tax-year columns are asked for.
  PaymentDate date{d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
  const int daysPerPayment = FirstFullTaxYear(date, perYear).DaysPerPayment;
  const int last = t.size();
  for (int n = 1; n <= last; ++n) {
    const ScheduleRow& row = t[n];
    out.Whole(n);
    out.Money(row.Payment);
    out.Money(row.Interest);
    out.Money(row.Principal);
    out.Money(row.InterestToDate);
    out.Money(row.Balance);
    if (kind.extra == ExtraColumns::Savings) {
      out.Money(t.Savings(n).ToSavings);
      out.Money(t.Savings(n).SavingsBalance);
    } else if (kind.extra == ExtraColumns::TaxYear) {
      out.Text(IsoDate(date));
      out.Whole(date.Year);
      // Stepping comes after the cells are written, so row 1 bears the first payment's own date.
      date = NextPaymentDate(date, perYear, daysPerPayment);
    }
    if (t.IsArm()) {
      // With 12 payments a year, payment 12 gives 11 / 12 + 1 = 1 and payment 13 gives 2. Payments
      // beyond the last adjustable year keep that year's number, and a year without an entry is
      // written with rate 0.
      const int year = std::min((n - 1) / perYear + 1, t.ArmYears());
      out.Rate(t.HasArmYear(year) ? t.ArmYear(year).Rate : 0.0);
    }
    // An empty std::function tests false; calling it would throw.
    if (more) {
      more(n, out);
    }
    out.EndRow();
  }
}

}  // namespace

ReportTable ScheduleTable(const Workspace& ws, ScheduleExport kind, ReportFields inputs,
                          ExtraCells more) {
  const Schedule& t = ws.tables.Last;
  ReportTable table;
  table.inputs = std::move(inputs);
  table.columns = {"payment_number", "payment",          "interest",
                   "principal",      "interest_to_date", "balance"};
  if (kind.extra == ExtraColumns::Savings) {
    table.columns.insert(table.columns.end(), {"to_savings", "savings_balance"});
  } else if (kind.extra == ExtraColumns::TaxYear) {
    table.columns.insert(table.columns.end(), {"date", "tax_year"});
  }
  // An adjustable-rate schedule changes its rate each year: every payment says which it had.
  if (t.IsArm()) {
    // The rate follows the extra columns, as in the rows. A caller that passes `more` appends its
    // own column names after this one.
    table.columns.emplace_back("rate");
  }
  // A row is made only while it is written: a table of a thousand payments holds none of them.
  table.rowCount = static_cast<std::size_t>(t.size());
  // The workspace is captured by reference, while the row count and totals are taken now. It must
  // therefore outlive the table and keep the same schedule until the table is written.
  table.writeRows = [&ws, kind, more = std::move(more)](TableWriter& out) {
    WriteScheduleRows(ws, kind, more, out);
  };

  table.totals = {{"payments", ReportValue::Whole(t.size())},
                  {"total_interest", ReportValue::Money(t.TotalInterest())},
                  {"total_paid", ReportValue::Money(t.TotalPaid())}};
  if (kind.interestSaved) {
    table.totals.emplace_back("interest_saved", ReportValue::Money(t.InterestSaved()));
  }
  if (kind.extra == ExtraColumns::Savings) {
    table.totals.emplace_back("savings_interest", ReportValue::Money(t.SavingsInterest()));
  }
  return table;
}

ReportTable ClosingCostTable(const Workspace& ws, double cashAtClosing, ReportFields inputs) {
  const ClosingCosts& c = ws.closing;
  ReportTable table;
  table.inputs = std::move(inputs);
  table.columns = {"section", "item", "amount"};
  const auto add = [&](const char* section, const char* item, double amount) {
    table.rows.push_back(
        {ReportValue::Text(section), ReportValue::Text(item), ReportValue::Money(amount)});
  };
  for (int category = 1; category <= kClosingCategories; ++category) {
    const ClosingCategory& about = kClosingCategory[static_cast<std::size_t>(category)];
    for (const ClosingItem& item : ItemsOf(category)) {
      // Percentages and fractions are left out because every row's third cell is written as money.
      if (item.kind != ItemKind::kPercent && item.kind != ItemKind::kFraction) {
        // An item without an export label of its own goes under its screen label.
        add(about.heading, item.exportLabel != nullptr ? item.exportLabel : item.label,
            ItemValue(item, c, ws.loan.LoanAmount));
      }
    }
    if (category == 1) {  // the cash down payment is one of the down payment's rows too
      add(about.heading, about.totalLabel, c.CategoryTotal[1]);
    }
  }
  for (int category = 1; category <= kClosingCategories; ++category) {
    table.totals.emplace_back(kClosingCategory[static_cast<std::size_t>(category)].totalKey,
                              ReportValue::Money(c.CategoryTotal[category]));
  }
  table.totals.emplace_back("cash_at_closing", ReportValue::Money(cashAtClosing));
  return table;
}

std::string ClosingCostCsv(const ReportTable& table) {
  // CSV output leaves a table's totals out, so they are added as ordinary rows to a copy. This
  // needs a table that holds its rows: where `writeRows` is set, `rows` is not read.
  ReportTable withTotals = table;
  for (const auto& [name, value] : table.totals) {
    withTotals.rows.push_back({ReportValue::Text("totals"), ReportValue::Text(name), value});
  }
  return Csv(withTotals);
}

}  // namespace quill
