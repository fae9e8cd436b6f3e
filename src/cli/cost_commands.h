// What a loan really costs on the command line: `quill apr`, `quill costs` and `quill afford`,
// the APRs and break-even that `quill compare` adds, and the mortgage insurance column that
// `quill schedule` adds with --pmi-rate or --price.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "cli/schedule_reports.h"
#include "loanmath/loan_costs.h"

namespace quill::cli {

// apr, costs and afford.
std::span<const CommandDefinition> CostCommands();

// apr_1, apr_2 and break_even_payment of the two offers of `quill compare` (loan 1 with the
// worksheet's loan discount as its points, loan 2 with its own; the other prepaid finance
// charges the worksheet's).
ReportFields ComparisonCostFigures(const Workspace& ws);

// The options of `quill schedule` for its mortgage insurance column.
std::vector<OptionSpec> SchedulePmiOptions();

// The mortgage insurance that --pmi-rate and --price ask for on the schedule in ws's table:
// its terms, and the rate and price it was worked out at (listed in the answer's inputs).
// None without either option.
struct SchedulePmi {
  double rate = 0;
  double price = 0;
  PmiTerms terms;
};
std::optional<SchedulePmi> SchedulePmiOf(const Arguments& args, const Workspace& ws);

// `quill schedule` with --pmi-rate or --price: the schedule with a pmi column (CSV and JSON)
// and the insurance's totals, or the printout followed by the insurance's lines (text). None
// without either option.
std::optional<std::string> ScheduleWithPmi(const Arguments& args, const Workspace& ws,
                                           const BuiltSchedule& built, Format format,
                                           ReportFields inputs);

}  // namespace quill::cli
