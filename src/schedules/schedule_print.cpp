/*
 * Builds the schedule printouts as complete reports and hands them to the printing window.
 * PaymentsReport is the shared loop: it calls one function to start a page and another to format
 * each payment, and turns the page by the builder's LineCount. The page starter must therefore set
 * LineCount, which StartReportPage does before it writes the common header. Loan figures are read
 * from the schedule in the table, not from ws.loan, so a printout shows the terms its rows were
 * built with.
 */
#include "schedules/schedule_print.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "export/schedule_table.h"
#include "loanmath/amortization.h"
#include "loanmath/limits.h"
#include "printing/printing_window.h"
#include "schedules/adjustable_rate_line.h"
#include "screen/format.h"

namespace quill {

namespace {

// A new page starts before a line once the page's line counter passes this.

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

std::string Rate(double percent) { return FormatFixed(percent, 6, 3); }

std::string PaymentLine(const Workspace& ws) {
  return "     Monthly Payments: " + FormatMoney(ws.tables.Last.Loan().Payment, 13, 2, true) +
         Blanks(9) + "Yearly Interest: " + Rate(ws.tables.Last.Loan().YearlyRate) + " %";
}

std::string TotalsLine(const Workspace& ws) {
  return "  Total Interest Paid: " + FormatMoney(ws.tables.Last.TotalInterest(), 14, 2, true) +
         Blanks(9) + "Interest Saved: " + FormatMoney(ws.tables.Last.InterestSaved(), 14, 2, true);
}

std::string SecondLoanLine(const Workspace& ws) {
  // This is the schedule's own term, whereas the page header above prints the term in its loan
  // data, so the two can differ.
  const int years = ws.tables.Last.TermYears();
  return "       Amount of Loan: " + FormatMoney(ws.tables.Last.Loan().Principal, 14, 2, true) +
         Blanks(8) + "   Term of Loan: " + FormatInteger(years, 4) + " Years";
}

std::string BiweeklyPaymentLine(const Workspace& ws) {
  return "    Biweekly Payments: " + FormatMoney(ws.tables.Last.Loan().Payment, 13, 2, true) +
         Blanks(9) + "Yearly Interest: " + Rate(ws.tables.Last.Loan().YearlyRate) + " %";
}

// The headings end where the amounts of ScheduleLine end for Amount, Interest and Principal
// (columns 19, 30 and 41), so change the widths in both places together.
constexpr char kColumnHeader[] =
    "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance";
constexpr char kBlankLine[] = " ";

}  // namespace

void PrintPageHeader(const Workspace& ws, ReportBuilder& out, int page, const std::string& title) {
  const Dates& d = ws.dates;
  const int half = static_cast<int>(title.size()) / 2;
  // The title is centred by taking half its length from the blanks on each side: 21 characters
  // give a half of 10, so 14 blanks before and 21 after. Blanks returns nothing for a negative
  // count, so a long title only pushes the page number right.
  out.Line("Date: " + FormatZeroPadded(d.TodayMonth, 2) + "/" + FormatZeroPadded(d.TodayDay, 2) +
           "/" + FormatInteger(d.TodayYear, 4) + " " + Blanks(24 - half) + title +
           Blanks(31 - half) + "Page " + std::to_string(page));
  out.Line("                      Quillbank ");
  out.Line(kBlankLine);
  out.Line("      Amount of Loan: " + FormatMoney(ws.tables.Last.Loan().Principal, 14, 2, true) +
           Blanks(8) + "Term of Loan: " + FormatInteger(ws.tables.Last.Loan().TermYears, 4) +
           " Years");
  out.Line(kBlankLine);
}

void StartReportPage(const Workspace& ws, ReportBuilder& out, int lineCount,
                     const std::string& title) {
  out.LineCount = lineCount;
  // PageNumber still counts the pages already started here, so the first page gets no form feed
  // and is numbered 1 after the increment.
  if (out.PageNumber > 0) {
    out.FormFeed();
  }
  ++out.PageNumber;
  PrintPageHeader(ws, out, out.PageNumber, title);
}

void PrintScheduleHeader(const Workspace& ws, ReportBuilder& out, ScheduleHeader variant,
                         const std::string& title) {
  const bool shortHeader =
      variant == ScheduleHeader::Standard || variant == ScheduleHeader::Adjustable;
  StartReportPage(ws, out, shortHeader ? 10 : 12, title);
  switch (variant) {
    case ScheduleHeader::Standard:
      out.Line(PaymentLine(ws));
      break;
    case ScheduleHeader::Adjustable:
      out.Line(AdjustableRateText(ws.arm));
      break;
    case ScheduleHeader::Modified:
      // A modified schedule can rest on either kind of loan, so the schedule itself decides which
      // line is shown.
      out.Line(ws.tables.Last.IsArm() ? AdjustableRateText(ws.arm) : PaymentLine(ws));
      out.Line(kBlankLine);
      out.Line(TotalsLine(ws));
      break;
    case ScheduleHeader::Biweekly:
      out.Line(SecondLoanLine(ws));
      out.Line(kBlankLine);
      out.Line(BiweeklyPaymentLine(ws));
      out.Line(kBlankLine);
      out.Line(TotalsLine(ws));
      break;
  }
  out.Line(kBlankLine);
  out.Line(kColumnHeader);
}

std::string ScheduleLine(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Last[n];
  return "   " + FormatInteger(n, 4) + "   " + FormatMoney(row.Payment, 9, 2, false) + "  " +
         FormatMoney(row.Interest, 9, 2, false) + "  " + FormatMoney(row.Principal, 9, 2, false) +
         "    " + FormatMoney(row.InterestToDate, 14, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false);
}

int PrintedPayments(const Workspace& ws) { return ws.tables.Last.size(); }

std::size_t PrintoutRoom(int payments) {
  constexpr std::size_t kLineBytes = 84;  // 80 columns and the line end, with a little to spare
  // A negative count is raised to 0 first, as the cast would turn it into a huge size.
  const std::size_t rows = static_cast<std::size_t>(std::max(payments, 0));
  // Dividing by 40, fewer than the 49 or 51 payments a schedule page takes, overestimates the page
  // headers. For 360 payments this gives 720 + 10 * 16 = 880 lines, or 74,944 bytes with the fixed
  // 1024.
  return 1024 + (2 * rows + (rows / 40 + 1) * 16) * kLineBytes;
}

Report PaymentsReport(const Workspace& ws, const std::function<void(ReportBuilder&)>& startPage,
                      const std::function<std::string(int)>& line, ReportForm form) {
  ReportBuilder out(form);
  const int last = PrintedPayments(ws);
  out.Reserve(PrintoutRoom(last));
  // The first page is started outside the loop, so a schedule without rows still prints its
  // header.
  startPage(out);
  for (int n = 1; n <= last; ++n) {
    // Testing before the line rather than after it means a last payment that fills the page starts
    // no further page.
    if (out.LineCount > kPrintedPageLines) {
      startPage(out);
    }
    out.Line(line(n));
    ++out.LineCount;
    out.EndRow();
  }
  return std::move(out).Finish();
}

Report ScheduleReport(const Workspace& ws, ScheduleHeader variant, const std::string& title,
                      ReportForm form) {
  return PaymentsReport(
      ws, [&](ReportBuilder& out) { PrintScheduleHeader(ws, out, variant, title); },
      [&](int n) { return ScheduleLine(ws, n); }, form);
}

CsvForm ScheduleCsv(const Workspace& ws, ScheduleExport kind) {
  // The CSV is made only when the returned function is called, from the workspace as it is then.
  // It holds ws by reference, so the workspace must outlive it; kind is copied.
  return [&ws, kind] { return Csv(ScheduleTable(ws, kind, {})); };
}

ScheduleExport PrintedScheduleExport(ScheduleHeader header) {
  const bool totalsShown = header == ScheduleHeader::Modified || header == ScheduleHeader::Biweekly;
  return {ExtraColumns::None, totalsShown};
}

void PrintSchedule(Context& ctx, const std::string& title, ScheduleHeader header) {
  // The report is fully built before the window gets it, while the CSV is passed as a function to
  // call if needed.
  PrintUnderWindow(ctx, ScheduleReport(ctx.ws, header, title),
                   ScheduleCsv(ctx.ws, PrintedScheduleExport(header)));
}

}  // namespace quill
