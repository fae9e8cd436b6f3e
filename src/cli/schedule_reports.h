// The schedules of the command line: the plain one or one modification of it, and the
// tax-year schedule, each built the way its screen builds it, then shown as the printer's bytes
// of that screen, as CSV or as JSON.
#pragma once

#include <string>

#include "cli/arguments.h"
#include "export/schedule_table.h"
#include "export/table_formats.h"
#include "schedules/schedule_print.h"
#include "workspace/workspace.h"

namespace quill::cli {

// A schedule in the workspace's table and how the screen it stands for prints and exports it:
// the title, the page headers of its menu item and the columns and totals of its export (whose
// savings or tax-year columns also name the printout of those screens).
struct BuiltSchedule {
  std::string title;
  ScheduleHeader header = ScheduleHeader::Standard;
  ScheduleExport exported;
};

// The modifications `quill schedule` takes besides the loan's options.
std::vector<OptionSpec> ScheduleModificationOptions();

// `quill schedule`: the plain schedule, or the one modification the options ask for. A
// modification that its screen would refuse for these values is a UsageError with the reason.
BuiltSchedule BuildRequestedSchedule(const Arguments& args, Workspace& ws);

// `quill tax-year`: the plain schedule with the first payment's date from --first-payment.
BuiltSchedule BuildTaxYearSchedule(const Arguments& args, Workspace& ws);

// The bytes the screen's F1 sends to the printer, or the same printout as text.
std::string SchedulePrintout(const Workspace& ws, const BuiltSchedule& built, ReportForm form);

}  // namespace quill::cli
