// The savings printout: its own header variant and line, on the page header, prompt and
// printing window that every schedule printout shares.
#include <algorithm>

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
    job.Line("  Interest: " + FormatFixed(ws.arm.ArmInitialRate, 6, 3) + " % First Year, " +
             FormatFixed(ws.arm.ArmMaxIncrease, 6, 3) + " %/Year Maximum Increase, " +
             FormatFixed(ws.arm.ArmRateCap, 6, 3) + " % Cap");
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
  Workspace& ws = ctx.ws;
  OpenPrintingWindow(ctx);
  bool failed = false;
  {
    PrintJob job(ctx);
    job.PageNumber = 0;
    PrintSavingsHeader(ctx, job, title);
    const int last = std::min<int>(ws.loan.PaymentCount, kMaxScheduleRows);
    for (int n = 1; n <= last && job.ok(); ++n) {
      if (job.LineCount > 60) {
        PrintSavingsHeader(ctx, job, title);
      }
      job.Line(SavingsLine(ws, n));
      ++job.LineCount;
      if (EscWhilePrinting(ctx)) {
        break;  // the line is finished; the partial page is ejected below
      }
    }
    job.FormFeed();
    failed = !job.ok();
  }  // the target is closed here
  if (failed) {
    ctx.screen.Bell();  // a write failed part-way: the printout ends, nothing else changes
  }
  ClosePrintingWindow(ctx);
  ws.menu.MenuKey = 0;
}

}  // namespace quill
