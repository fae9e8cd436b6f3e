// The results of the qualifying and loan-comparison windows, computed by the functions the
// windows call (calculators/loan_figures.h), as label and value.
#pragma once

#include "export/table_formats.h"
#include "workspace/workspace.h"

namespace quill::cli {

// Mortgage qualifying: the largest payments and the largest fixed-rate and adjustable-rate
// loans they carry over the current term.
ReportFields QualifyingFigures(const Workspace& ws);

// Discount points against interest rates: points cost, total interest, totals, payment and
// effective interest of loan 1 (the current loan) and loan 2.
ReportFields ComparisonFigures(Workspace& ws);

}  // namespace quill::cli
