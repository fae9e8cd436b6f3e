// Sending a built report to the printer while the keyboard is watched.
#pragma once

#include "printing/report.h"
#include "workspace/context.h"

namespace quill {

enum class PrintOutcome { Printed, Stopped, Failed };

// Opens the printer, writes the report a page at a time and closes the printer. Nothing is
// shown meanwhile: the screen is left as the caller presented it.
//
// Without a key waiting a whole page goes out at once. Keys typed while it prints are read and
// ignored: once one is waiting the page goes out a payment at a time, with a key read after
// each, and Esc ends the printout there: the lines so far, then a form feed. While the printer does
// not take the bytes (or another printout holds it, or a command has not ended yet) keys are read
// too, and Esc ends the printout at once: the line being printed is finished and the form feed sent
// where the printer still takes them without waiting.
//
// A printout that fails (the printer cannot be opened, a write fails, a command exits non-zero
// or dies from a signal) rings the bell; Esc is not a failure. After a printout that may have
// drawn on the terminal the next frame paints the whole screen.
//
// A printer that takes CSV gets `csv()` instead of the pages, when the printout has a CSV form:
// the same locking, cutting back and bell, and no form feed, also when Esc ends it (after the
// line being printed).
PrintOutcome PrintReport(Context& ctx, const Report& report, const CsvForm& csv = {});

}  // namespace quill
