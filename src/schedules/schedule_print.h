// The schedule printouts: the page header that starts every page, the header variants of the
// schedule printout, the printed schedule line, and the reports of the schedule, tax-year and
// savings printouts. Building a report is pure (the working values in, the bytes out); printing
// one shows the printing window while printing/ sends it. The printer prompt that every schedule
// screen asks first comes with this header.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "export/schedule_table.h"
#include "printing/printer_prompt.h"
#include "printing/report.h"
#include "workspace/context.h"

namespace quill {

// The lines a schedule printout's pages start with after the page header: the payment and
// rate (standard), the adjustable rates, the modified schedule's totals, or the bi-weekly
// schedule's second loan line and totals. Each screen that prints a schedule names its own.
enum class ScheduleHeader { Standard, Adjustable, Modified, Biweekly };

// The five lines that start every page.
void PrintPageHeader(const Workspace& ws, ReportBuilder& out, int page, const std::string& title);

// Starts the next page of a report: form feed unless it is the first, the page header; sets
// LineCount to `lineCount`, the lines the page's header will hold.
void StartReportPage(const Workspace& ws, ReportBuilder& out, int lineCount,
                     const std::string& title);

// Starts a page of a schedule printout with `variant`: form feed unless it is the first page,
// page header, the variant's lines; sets LineCount.
void PrintScheduleHeader(const Workspace& ws, ReportBuilder& out, ScheduleHeader variant,
                         const std::string& title);

// The printed schedule line of row n.
std::string ScheduleLine(const Workspace& ws, int n);

// The payments a printout of the current schedule holds: 1 to this (its rows).
int PrintedPayments(const Workspace& ws);

// Room for the printout of `payments` payments: their lines, the page headers and up to as many
// lines again of totals.
std::size_t PrintoutRoom(int payments);

// The body of every per-payment report: a page started with `startPage` (which sets LineCount)
// and again whenever LineCount passes 60, `line(n)` for payments 1 to PrintedPayments, the
// final form feed.
Report PaymentsReport(const Workspace& ws, const std::function<void(ReportBuilder&)>& startPage,
                      const std::function<std::string(int)>& line,
                      ReportForm form = ReportForm::Printer);

// The schedule printout: rows 1 to PrintedPayments with the page headers of `variant`.
Report ScheduleReport(const Workspace& ws, ScheduleHeader variant, const std::string& title,
                      ReportForm form = ReportForm::Printer);

// The tax-year printout: every payment with its date and each tax year's totals.
Report TaxYearReport(const Workspace& ws, const std::string& title,
                     ReportForm form = ReportForm::Printer);

// The savings printout: every payment with its deposit and savings balance.
Report SavingsReport(const Workspace& ws, const std::string& title,
                     ReportForm form = ReportForm::Printer);

// The schedule in the table as CSV with the columns and totals `kind` names, for a printer that
// takes CSV.
CsvForm ScheduleCsv(const Workspace& ws, ScheduleExport kind);

// What the export of a schedule printed with `header` holds: the payment columns, and the
// interest saved where the header shows it (the modified and the bi-weekly schedules).
ScheduleExport PrintedScheduleExport(ScheduleHeader header);

// Prints the schedule with the page headers `header` names, under the printing window, and its
// CSV as PrintedScheduleExport has it; Esc while printing ends it after the current line.
void PrintSchedule(Context& ctx, const std::string& title, ScheduleHeader header);

}  // namespace quill
