/*
 * Lays the closing-cost worksheet out as text lines, category by category, and hands them to the
 * printer together with a CSV form of the same data. Category totals are printed as stored and not
 * summed again, so they must be up to date before a printout starts.
 */
#include "closing/closing_print.h"

#include <utility>

#include "closing/closing_values.h"
#include "export/schedule_table.h"
#include "printing/print_job.h"
#include "screen/format.h"

namespace quill {

namespace {

// Labels end in column 55, item figures 12 wide after them, totals 10 columns further right.
constexpr int kLabelWidth = 55;

std::string ItemLine(std::string label, double value) {
  return label + FormatMoney(value, 12, 2, false);
}

// 55 label columns, 10 blanks and a figure of 12 end the line in column 77, ten columns right of
// the item figures, which end in 67.
std::string TotalLine(std::string_view label, double value) {
  return RightAlignedLabel(label, kLabelWidth) + std::string(10, ' ') +
         FormatMoney(value, 12, 2, true);
}

// A category's item lines: a percentage shares the line of the amount it sets.
void AddItemLines(std::vector<std::string>& lines, const ClosingCosts& c, double newLoan,
                  int category) {
  const std::span<const ClosingItem> items = ItemsOf(category);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ClosingItem& item = items[i];
    if (item.kind == ItemKind::kPercent) {
      // Takes the next item as well, so the amount gets no line of its own. This needs an amount
      // directly after each percentage in the item table; a percentage in last place would read
      // past the end.
      const ClosingItem& amount = items[++i];
      const PercentRowLabel label = PercentRow(item, amount, kLabelWidth);
      lines.push_back(
          ItemLine(label.before + FormatFixed(c.*item.value, kPercentWidth, 1) + label.after,
                   c.*amount.value));
    } else if (item.kind != ItemKind::kFraction) {
      lines.push_back(
          ItemLine(RightAlignedLabel(item.label, kLabelWidth), ItemValue(item, c, newLoan)));
    }
  }
}

}  // namespace

std::vector<std::string> ClosingCostLines(const Workspace& ws) {
  const ClosingCosts& c = ws.closing;
  const Dates& d = ws.dates;
  const std::string blank = " ";
  std::vector<std::string> lines = {
      "Date: " + FormatZeroPadded(d.TodayMonth, 2) + "/" + FormatZeroPadded(d.TodayDay, 2) + "/" +
          FormatInteger(d.TodayYear, 4) + " " + std::string(13, ' ') + "Estimated Closing Costs",
      blank};
  // Categories count from 1, so entry 0 of the heading table and of CategoryTotal is not used.
  for (int category = 1; category <= kClosingCategories; ++category) {
    const ClosingCategory& heading = kClosingCategory[static_cast<std::size_t>(category)];
    lines.insert(lines.end(), {blank, " " + std::string(heading.heading) + ": ", blank});
    AddItemLines(lines, c, ws.loan.LoanAmount, category);
    lines.push_back(TotalLine(heading.totalLabel, c.CategoryTotal[category]));
  }
  lines.insert(lines.end(), {blank, blank});
  lines.push_back(TotalLine("Total Estimated Cash Required at Closing", CashAtClosing(c)));
  return lines;
}

Report ClosingCostReport(const Workspace& ws) {
  ReportBuilder out;
  for (const std::string& line : ClosingCostLines(ws)) {
    out.Line(line);
  }
  return std::move(out).Finish();
}

void PrintClosingCosts(Context& ctx) {
  const Workspace& ws = ctx.ws;
  // The CSV is made when the callback is called. It holds ws by reference, which works as long as
  // ctx's workspace outlives the call.
  PrintReport(ctx, ClosingCostReport(ws), [&ws] {
    return ClosingCostCsv(ClosingCostTable(ws, CashAtClosing(ws.closing), {}));
  });
}

}  // namespace quill
