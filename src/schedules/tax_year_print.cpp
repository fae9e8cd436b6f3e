// The tax-year printout: every payment with its calendar date and, after the last payment of
// each calendar year, that year's totals. It shares the prompt, the printing window and the
// page header with the schedule printouts.
#include <algorithm>
#include <string>

#include "export/schedule_table.h"
#include "loanmath/taxyear.h"
#include "schedules/schedule_print.h"
#include "schedules/tax_year.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr int kHeaderLines = 8;
// A tax year starts on a new page unless its payments and totals fit below this line count.
constexpr int kLastLineCount = 60;
constexpr int kTotalsLines = 3;

// Starts a page: form feed unless it is the first, the page header, the payment line (or the
// adjustable-rate line), a blank line and the column header.
void PrintTaxYearHeader(Context& ctx, PrintJob& job, const std::string& title) {
  const Workspace& ws = ctx.ws;
  job.LineCount = kHeaderLines;
  if (job.PageNumber > 0) {
    job.FormFeed();
  }
  ++job.PageNumber;
  PrintPageHeader(ctx, job, job.PageNumber, title);
  if (ws.tables.ScheduleIsArm) {
    job.Line(AdjustableRateLine(ws));
  } else {
    job.Line("             Payments: " + FormatMoney(ws.loan.RegularPayment, 13, 2, true) +
             std::string(9, ' ') + "Yearly Interest: " + FormatFixed(ws.loan.YearlyRate, 6, 3) +
             " %");
  }
  job.Line(" ");
  job.Line("  Payment    Date         Amount     Interest    Principal   Remaining Balance");
}

std::string TaxYearLine(const Workspace& ws, int n, const PaymentDate& date) {
  const ScheduleRow& row = ws.tables.Schedule[n];
  return "   " + FormatInteger(n, 4) + "   " + FormatZeroPadded(date.Month, 2) + "/" +
         FormatZeroPadded(date.Day, 2) + "/" + FormatInteger(date.Year, 4) + " " +
         FormatMoney(row.Payment, 11, 2, false) + "  " + FormatMoney(row.Interest, 11, 2, false) +
         "  " + FormatMoney(row.Principal, 11, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false);
}

// The sums of the tax year being printed.
struct YearSums {
  double payment = 0;
  double interest = 0;
  double principal = 0;
};

void PrintTaxYearTotals(PrintJob& job, const YearSums& sums) {
  job.Line("                       ---------    ---------    ---------");
  job.Line("   Tax Year Totals " + FormatMoney(sums.payment, 13, 2, true) + "  " +
           FormatMoney(sums.interest, 11, 2, true) + "  " +
           FormatMoney(sums.principal, 11, 2, true));
  job.Line(" ");
}

}  // namespace

void PrintTaxYearSchedule(Context& ctx, const std::string& title) {
  Workspace& ws = ctx.ws;
  Dates& d = ws.dates;
  const int perYear = ws.loan.PaymentsPerYear;
  const int last = std::min<int>(ws.loan.PaymentCount, kMaxScheduleRows);
  PaymentDate date{d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
  const int daysPerPayment = FirstFullTaxYear(date, perYear).DaysPerPayment;
  if (PrintCsvInstead(ctx, [&] { return Csv(ScheduleTable(ws, {})); })) {
    return;
  }

  OpenPrintingWindow(ctx);
  bool failed = false;
  {
    PrintJob job(ctx);
    job.PageNumber = 0;
    job.LineCount = 0;
    PrintTaxYearHeader(ctx, job, title);
    YearSums sums;
    int taxYear = date.Year;
    bool stopped = false;
    for (int n = 1; n <= last && job.ok(); ++n) {
      if (job.LineCount == 0) {
        PrintTaxYearHeader(ctx, job, title);
      }
      job.Line(TaxYearLine(ws, n, date));
      const ScheduleRow& row = ws.tables.Schedule[n];
      sums.payment += row.Payment;
      sums.interest += row.Interest;
      sums.principal += row.Principal;
      ++job.LineCount;

      date = NextPaymentDate(date, perYear, daysPerPayment);
      if (date.Year != taxYear) {
        // Payment n was the last of its tax year.
        if (perYear != 12) {
          d.DaysInMonth[2] = FebruaryDays(date.Year);  // the stepping went through this year
        }
        PrintTaxYearTotals(job, sums);
        sums = YearSums{};
        taxYear = date.Year;
        job.LineCount += kTotalsLines;
        if (job.LineCount + kTotalsLines + perYear > kLastLineCount) {
          job.LineCount = 0;  // the next tax year starts on a new page
        }
      }
      if (EscWhilePrinting(ctx)) {
        stopped = true;  // no totals for the year in progress
        break;
      }
    }
    if (!stopped && sums.payment > 0) {
      PrintTaxYearTotals(job, sums);  // the last tax year, not closed in the loop
    }
    job.FormFeed();
    failed = !job.ok();
  }  // the target is closed here
  if (failed) {
    ctx.screen.Bell();
  }
  ClosePrintingWindow(ctx);
  ws.menu.MenuKey = 0;
}

}  // namespace quill
