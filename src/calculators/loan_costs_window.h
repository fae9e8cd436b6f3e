// The loan-costs window (F2 on the main menu): what the current loan really costs, from the
// values the other windows hold. Its own inputs are the prepaid finance charges, the mortgage
// insurance rate and the association fee; F1 prints it, Esc returns to the menu.
#pragma once

#include <string>
#include <vector>

#include "calculators/loan_cost_figures.h"
#include "printing/report.h"
#include "workspace/context.h"
#include "workspace/workspace.h"

namespace quill {

// The rows of the window's interior as text (the fields with their values), row 1 first: what
// the window shows and what its printout prints.
std::vector<std::string> LoanCostRows(const Workspace& ws, const LoanCostFigures& f);

// The printout: the date and title, a blank line, the window's rows without its key line, and
// the form feed.
Report LoanCostsReport(const Workspace& ws);

// The printout for a printer that takes CSV: a result,value line per figure, plain numbers
// (two decimals, rates three), "none" or "never" where there is no figure.
std::string LoanCostsCsv(const Workspace& ws);

void RunLoanCostsWindow(Context& ctx);

}  // namespace quill
