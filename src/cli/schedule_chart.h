// `--chart FILE` and `--yearly` of `quill schedule` and `quill tax-year`: the schedule built for
// the command drawn as a chart, or summed up one row a year.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "cli/arguments.h"
#include "cli/schedule_reports.h"
#include "export/table_formats.h"
#include "loanmath/loan_costs.h"
#include "workspace/workspace.h"

namespace quill::cli {

// The options that ask for them.
OptionSpec ChartOption();
OptionSpec YearlyOption();

// The rows of a schedule, in order.
std::vector<ScheduleRow> ScheduleRowsOf(const Schedule& schedule);

// The chart of the schedule `built` in ws's table, for the loan `asked` (as the options gave it,
// before a modification changed its payments per year). `plain` is the plain schedule beside a
// modified one (empty for the plain schedule itself and the adjustable-rate one); the title
// names the loan, the subtitle the schedule, its modification and the interest it saved.
chart::ChartModel ScheduleChart(const Arguments& args, const Workspace& ws, const FixedLoan& asked,
                                const BuiltSchedule& built, const std::vector<ScheduleRow>& plain);

// Writes the chart to --chart's file in the format its ending names; for "-" returns the SVG
// for standard output, else "". A file that cannot be written throws ChartWriteError.
std::string WriteChart(const Arguments& args, const chart::ChartModel& model);

struct ChartWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The yearly summary of the schedule in ws's table: by the loan's years, or by the tax years of
// its payment dates for `quill tax-year`. With `pmi`, a pmi column holds the mortgage
// insurance paid in each year (every payment up to and including its last one carries it).
ReportTable YearlyTable(const Workspace& ws, bool taxYears, ReportFields inputs,
                        const PmiTerms* pmi = nullptr);

// The same as the text the command prints: a header line, one line a year and the totals.
std::string YearlyText(const ReportTable& table);

}  // namespace quill::cli
