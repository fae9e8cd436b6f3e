// The closing-cost printout: the whole worksheet on one page of 55 lines and a form feed.
#pragma once

#include <string>
#include <vector>

#include "printing/report.h"
#include "workspace/context.h"

namespace quill {

// The 55 lines of the report, without line ends: item amounts in columns 56 to 67, totals
// with their dollar sign in columns 66 to 77.
std::vector<std::string> ClosingCostLines(const Workspace& ws);

// The whole printout: the 55 lines and the form feed.
Report ClosingCostReport(const Workspace& ws);

// Prints the report (the printer prompt has already been answered) in one pass, with no window
// and without reading the keys typed meanwhile, unless the printer keeps it waiting (then Esc
// ends it). A printout that fails rings the bell; nothing else changes.
void PrintClosingCosts(Context& ctx);

}  // namespace quill
