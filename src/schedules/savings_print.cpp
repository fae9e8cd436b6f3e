// The savings printout: its own header variant and line, on the page header, prompt and
// printing window that every schedule printout shares.
#include "schedules/savings_payoff.h"
#include "screen/format.h"

namespace quill {

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

std::string Money(double value) { return FormatMoney(value, 14, 2, true); }

}  // namespace

void PrintSavingsHeader(Context& ctx, PrintJob& job, const std::string& title) {
  const Workspace& ws = ctx.ws;
  const SavingsAccount& sv = ws.savings;
  const ScheduleTables& t = ws.tables;
  job.LineCount = 12;
  if (job.PageNumber > 0) {
    job.FormFeed();
  }
  ++job.PageNumber;
  PrintPageHeader(ctx, job, job.PageNumber, title);
  if (t.ScheduleIsArm) {
    job.Line(AdjustableRateLine(ws));
  } else {
    job.Line("     Monthly Payments: " + Money(ws.loan.RegularPayment) + Blanks(16) +
             "Yearly Loan Interest Rate: " + FormatFixed(ws.loan.YearlyRate, 6, 3) + " %");
  }
  job.Line("  Total Interest Paid: " + Money(t.ScheduleTotalInterest) + Blanks(14) +
           "Interest Saved: " + Money(t.InterestSaved));
  job.Line("      Monthly Savings: " + Money(sv.MonthlySavings) + " " +
           "Yearly Saving Interest Rate: " + FormatFixed(sv.SavingsRate, 6, 3) + " %");
  job.Line("  Interest on Savings: " + Money(sv.SavingsInterest) + Blanks(15) +
           "Total Savings: " + Money(sv.SavingsInterest + t.InterestSaved));
  job.Line(" ");
  job.Line("  Payment      To Loan  Remaining Balance      To Savings  Savings Balance");
}

std::string SavingsLine(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Schedule[n];
  const SavingsEntry& saved = ws.tables.SavingsTable[n];
  return "   " + FormatInteger(n, 4) + "      " + FormatMoney(row.Payment, 9, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false) + "        " +
         FormatMoney(saved.ToSavings, 9, 2, false) + "  " +
         FormatMoney(saved.SavingsBalance, 14, 2, false);
}

void PrintSavingsSchedule(Context& ctx, const std::string& title) {
  PrintRows(
      ctx, [&](PrintJob& job) { PrintSavingsHeader(ctx, job, title); },
      [&](int n) { return SavingsLine(ctx.ws, n); });
}

}  // namespace quill
