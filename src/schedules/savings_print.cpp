// The savings printout: its own header variant and line, on the page header, prompt and
// printing window that every schedule printout shares.
#include "printing/printing_window.h"
#include "schedules/adjustable_rate_line.h"
#include "schedules/savings_payoff.h"
#include "schedules/schedule_print.h"
#include "screen/format.h"

namespace quill {

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

std::string Money(double value) { return FormatMoney(value, 14, 2, true); }

// Payment and rate come from ws.loan, while the totals and the choice between the two rate lines
// come from the schedule in the table, so both must still describe the same loan when the report
// is built.
void PrintSavingsHeader(const Workspace& ws, ReportBuilder& out, const std::string& title) {
  const SavingsAccount& sv = ws.savings;
  const Schedule& t = ws.tables.Last;
  // Payment lines count on from 12 and PaymentsReport turns the page once the count passes 60, so
  // a page takes 49 payments (12 to 60). A line added to this header needs a higher start.
  StartReportPage(ws, out, 12, title);
  if (t.IsArm()) {
    out.Line(AdjustableRateText(ws.arm));
  } else {
    out.Line("     Monthly Payments: " + Money(ws.loan.RegularPayment) + Blanks(16) +
             "Yearly Loan Interest Rate: " + FormatFixed(ws.loan.YearlyRate, 6, 3) + " %");
  }
  out.Line("  Total Interest Paid: " + Money(t.TotalInterest()) + Blanks(14) +
           "Interest Saved: " + Money(t.InterestSaved()));
  out.Line("      Monthly Savings: " + Money(sv.MonthlySavings) + " " +
           "Yearly Saving Interest Rate: " + FormatFixed(sv.SavingsRate, 6, 3) + " %");
  // Total Savings is the sum of interest earned and interest saved; the deposits are not added.
  out.Line("  Interest on Savings: " + Money(t.SavingsInterest()) + Blanks(15) +
           "Total Savings: " + Money(t.SavingsInterest() + t.InterestSaved()));
  out.Line(" ");
  out.Line("  Payment      To Loan  Remaining Balance      To Savings  Savings Balance");
}

// The same n picks the payment row and its savings entry, so the schedule needs an entry for every
// payment printed.
std::string SavingsLine(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Last[n];
  const SavingsEntry& saved = ws.tables.Last.Savings(n);
  return "   " + FormatInteger(n, 4) + "      " + FormatMoney(row.Payment, 9, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false) + "        " +
         FormatMoney(saved.ToSavings, 9, 2, false) + "  " +
         FormatMoney(saved.SavingsBalance, 14, 2, false);
}

}  // namespace

Report SavingsReport(const Workspace& ws, const std::string& title, ReportForm form) {
  // Both lambdas hold references, which is fine because PaymentsReport has finished calling them
  // when it returns.
  return PaymentsReport(
      ws, [&](ReportBuilder& out) { PrintSavingsHeader(ws, out, title); },
      [&](int n) { return SavingsLine(ws, n); }, form);
}

void PrintSavingsSchedule(Context& ctx, const std::string& title) {
  PrintUnderWindow(ctx, SavingsReport(ctx.ws, title), ScheduleCsv(ctx.ws, kSavingsExport));
}

}  // namespace quill
