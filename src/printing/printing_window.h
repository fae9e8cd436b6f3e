// The "Printing" window that the schedule printouts show while they print.
#pragma once

#include "printing/print_job.h"
#include "workspace/context.h"

namespace quill {

// The window with its blinking "  Stand By. ", and closing it again (colours left at
// HeadingColor on ScreenBackground); `under` keeps the screen under the window meanwhile.
void OpenPrintingWindow(Screen& s, const Colors& c, SavedScreen& under);
void ClosePrintingWindow(Screen& s, const Colors& c, SavedScreen& under);

// Prints `report` (PrintReport) with the printing window shown once before it starts; the
// window is gone afterwards.
PrintOutcome PrintUnderWindow(Context& ctx, const Report& report, const CsvForm& csv = {});

}  // namespace quill
