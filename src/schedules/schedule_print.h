// Printing schedules: the printer prompt, the "Printing" window, the page header with its
// variants, and the schedule printout. The tax-year and savings printouts and the closing-cost
// printout build on the same pieces.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "workspace/workspace.h"

namespace quill {

// One printout in progress. Every write goes through it; after a failed write it stays failed
// and writes nothing more, and the printout must end (bell, window closed, nothing changed).
class PrintJob {
 public:
  explicit PrintJob(Context& ctx);  // opens the target; not ok() when that fails
  ~PrintJob();                      // closes the target
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  bool ok() const { return ok_; }
  // Writes text followed by CR LF.
  void Line(std::string_view text);
  void FormFeed();
  void Raw(std::string_view bytes);

  int PageNumber = 0;
  int LineCount = 0;

 private:
  Context& ctx_;
  bool ok_ = false;
  bool opened_ = false;  // the target was opened, so it must be closed
};

// The prompt window: beeps, asks to ready the printer; true when it is ready and a key other
// than Esc was pressed, false on Esc. A printer that is not ready costs a beep per key.
bool AskPrinterReady(Context& ctx, const std::string& title, int background);

// Waits for a key: 0 for Esc, 1 when the printer is ready, 2 when it is not.
int PrinterStatus(Context& ctx, int port);

// The "Printing" window with its blinking "  Stand By. ", and closing it again (colours left
// at HeadingColor on ScreenBackground).
void OpenPrintingWindow(Context& ctx);
void ClosePrintingWindow(Context& ctx);

// The five lines that start every page.
void PrintPageHeader(Context& ctx, PrintJob& job, int page, const std::string& title);

// Starts a page of a schedule printout with the header variant of the running menu item
// (standard, adjustable-rate, modified, bi-weekly): form feed unless it is the first page,
// page header, the variant's lines; sets LineCount.
void PrintScheduleHeader(Context& ctx, PrintJob& job, const std::string& title);

// The adjustable-rate line of the headers: "  Interest: ", the first-year rate, the maximum
// yearly increase and the cap (each width 6 with 3 decimals) with their texts.
std::string AdjustableRateLine(const Workspace& ws);

// The printed schedule line of row n.
std::string ScheduleLine(const Workspace& ws, int n);

// The body of every per-payment printout: opens the printing window and the printer, starts a
// page with `startPage` (which sets LineCount) and again whenever LineCount passes 60, prints
// `line(n)` for payments 1 to PaymentCount, ends with a form feed; Esc while printing ends it
// after the current line; a failed write ends it with a bell.
void PrintRows(Context& ctx, const std::function<void(PrintJob&)>& startPage,
               const std::function<std::string(int)>& line);

// Prints rows 1 to PaymentCount with page headers; Esc while printing ends it after the line.
void PrintSchedule(Context& ctx, const std::string& title);

// For a printer that takes CSV: writes `csv` as one printout (a failed write rings the bell)
// and returns true; otherwise does nothing and returns false, and the pages are printed.
bool PrintCsvInstead(Context& ctx, const std::function<std::string()>& csv);

// While printing: reads a waiting key into MenuKey; true when it was Esc.
bool EscWhilePrinting(Context& ctx);

}  // namespace quill
