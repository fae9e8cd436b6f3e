// The tax-year printout: every payment with its calendar date and, after the last payment of
// each calendar year, that year's totals. It shares the prompt, the printing window and the
// page header with the schedule printouts.
#include <algorithm>
#include <string>
#include <utility>

#include "loanmath/limits.h"
#include "loanmath/taxyear.h"
#include "printing/printing_window.h"
#include "schedules/adjustable_rate_line.h"
#include "schedules/schedule_print.h"
#include "schedules/tax_year.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr int kHeaderLines = 8;
// A tax year starts on a new page unless its payments and totals fit below this line count.
constexpr int kTotalsLines = 3;

// Starts a page: form feed unless it is the first, the page header, the payment line (or the
// adjustable-rate line), a blank line and the column header.
void PrintTaxYearHeader(const Workspace& ws, ReportBuilder& out, const std::string& title) {
  StartReportPage(ws, out, kHeaderLines, title);
  if (ws.tables.Last.IsArm()) {
    out.Line(AdjustableRateText(ws.arm));
  } else {
    const ScheduleLoan& loan = ws.tables.Last.Loan();
    out.Line("             Payments: " + FormatMoney(loan.Payment, 13, 2, true) +
             std::string(9, ' ') + "Yearly Interest: " + FormatFixed(loan.YearlyRate, 6, 3) + " %");
  }
  out.Line(" ");
  out.Line("  Payment    Date         Amount     Interest    Principal   Remaining Balance");
}

std::string TaxYearLine(const Workspace& ws, int n, const PaymentDate& date) {
  const ScheduleRow& row = ws.tables.Last[n];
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

void PrintTaxYearTotals(ReportBuilder& out, const YearSums& sums) {
  out.Line("                       ---------    ---------    ---------");
  out.Line("   Tax Year Totals " + FormatMoney(sums.payment, 13, 2, true) + "  " +
           FormatMoney(sums.interest, 11, 2, true) + "  " +
           FormatMoney(sums.principal, 11, 2, true));
  out.Line(" ");
}

}  // namespace

Report TaxYearReport(const Workspace& ws, const std::string& title, ReportForm form) {
  const Dates& d = ws.dates;
  const int perYear = ws.tables.Last.Loan().PaymentsPerYear;
  const int last = PrintedPayments(ws);
  PaymentDate date{d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
  const int daysPerPayment = FirstFullTaxYear(date, perYear).DaysPerPayment;

  ReportBuilder out(form);
  out.Reserve(PrintoutRoom(last));
  PrintTaxYearHeader(ws, out, title);
  YearSums sums;
  int taxYear = date.Year;
  for (int n = 1; n <= last; ++n) {
    if (out.LineCount == 0) {
      PrintTaxYearHeader(ws, out, title);
    }
    out.Line(TaxYearLine(ws, n, date));
    const ScheduleRow& row = ws.tables.Last[n];
    sums.payment += row.Payment;
    sums.interest += row.Interest;
    sums.principal += row.Principal;
    ++out.LineCount;

    date = NextPaymentDate(date, perYear, daysPerPayment);
    if (date.Year != taxYear) {
      // Payment n was the last of its tax year.
      PrintTaxYearTotals(out, sums);
      sums = YearSums{};
      taxYear = date.Year;
      out.LineCount += kTotalsLines;
      if (out.LineCount + kTotalsLines + perYear > kPrintedPageLines) {
        out.LineCount = 0;  // the next tax year starts on a new page
      }
    }
    out.EndRow();  // a printout stopped here has no totals for the year in progress
  }
  if (sums.payment > 0) {
    PrintTaxYearTotals(out, sums);  // the last tax year, not closed in the loop
  }
  return std::move(out).Finish();
}

void PrintTaxYearSchedule(Context& ctx, const std::string& title) {
  PrintUnderWindow(ctx, TaxYearReport(ctx.ws, title), ScheduleCsv(ctx.ws, kTaxYearExport));
}

}  // namespace quill
