// The closing-cost printout: the whole worksheet on one page of 55 lines and a form feed.
#pragma once

#include <string>
#include <vector>

#include "workspace/workspace.h"

namespace quill {

// The 55 lines of the report, without line ends: item amounts in columns 56 to 67, totals
// with their dollar sign in columns 66 to 77.
std::vector<std::string> ClosingCostLines(const Workspace& ws);

// Prints the report (the printer prompt has already been answered). A write that fails ends
// the printout with a bell; nothing else changes.
void PrintClosingCosts(Context& ctx);

}  // namespace quill
