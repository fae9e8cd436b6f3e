// The "Printing" window that the schedule printouts show while they print.
#pragma once

#include "printing/print_job.h"
#include "workspace/workspace.h"

namespace quill {

// The window with its blinking "  Stand By. ", and closing it again (colours left at
// HeadingColor on ScreenBackground).
void OpenPrintingWindow(Context& ctx);
void ClosePrintingWindow(Context& ctx);

// Prints `report` (PrintReport) with the printing window shown once before it starts; the
// window is gone afterwards.
PrintOutcome PrintUnderWindow(Context& ctx, const Report& report, const CsvForm& csv = {});

}  // namespace quill
