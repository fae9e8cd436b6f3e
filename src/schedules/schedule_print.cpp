#include "schedules/schedule_print.h"

#include <algorithm>
#include <functional>

#include "export/schedule_table.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr int kPromptLeft = 10, kPromptRight = 70, kPromptRow = 15;
constexpr int kPrintingLeft = 30, kPrintingRight = 43, kPrintingRow = 15;
// A new page starts before a line once the page's line counter passes this.
constexpr int kLastLineCount = 60;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

std::string Rate(double percent) { return FormatFixed(percent, 6, 3); }

// The header variant of a schedule printout follows the menu item that is printing.
enum class HeaderVariant { Standard, Adjustable, Modified, Biweekly };

HeaderVariant VariantFor(int menuSelection) {
  switch (menuSelection) {
    case 10:
      return HeaderVariant::Adjustable;
    case 12:
    case 13:
    case 15:
      return HeaderVariant::Modified;
    case 14:
      return HeaderVariant::Biweekly;
    default:
      return HeaderVariant::Standard;
  }
}

std::string PaymentLine(const Workspace& ws) {
  return "     Monthly Payments: " + FormatMoney(ws.loan.RegularPayment, 13, 2, true) + Blanks(9) +
         "Yearly Interest: " + Rate(ws.loan.YearlyRate) + " %";
}

std::string TotalsLine(const Workspace& ws) {
  return "  Total Interest Paid: " + FormatMoney(ws.tables.ScheduleTotalInterest, 14, 2, true) +
         Blanks(9) + "Interest Saved: " + FormatMoney(ws.tables.InterestSaved, 14, 2, true);
}

std::string SecondLoanLine(const Workspace& ws) {
  const int years =
      ws.loan.PaymentsPerYear > 0 ? ws.loan.PaymentCount / ws.loan.PaymentsPerYear : 0;
  return "       Amount of Loan: " + FormatMoney(ws.loan.LoanAmount, 14, 2, true) + Blanks(8) +
         "   Term of Loan: " + FormatInteger(years, 4) + " Years";
}

std::string BiweeklyPaymentLine(const Workspace& ws) {
  return "    Biweekly Payments: " + FormatMoney(ws.loan.RegularPayment / 2, 13, 2, true) +
         Blanks(9) + "Yearly Interest: " + Rate(ws.loan.YearlyRate) + " %";
}

constexpr char kColumnHeader[] =
    "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance";
constexpr char kBlankLine[] = " ";

}  // namespace

std::string AdjustableRateLine(const Workspace& ws) {
  return "  Interest: " + Rate(ws.arm.ArmInitialRate) + " % First Year, " +
         Rate(ws.arm.ArmMaxIncrease) + " %/Year Maximum Increase, " + Rate(ws.arm.ArmRateCap) +
         " % Cap";
}

PrintJob::PrintJob(Context& ctx) : ctx_(ctx) {
  opened_ = ctx_.printer.open();
  ok_ = opened_;
}

PrintJob::~PrintJob() {
  if (opened_) {
    ctx_.printer.close();
  }
}

void PrintJob::Line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Raw(line);
}

void PrintJob::FormFeed() { Raw("\f"); }

void PrintJob::Raw(std::string_view bytes) {
  if (ok_) {
    ok_ = ctx_.printer.write(bytes);
  }
}

bool AskPrinterReady(Context& ctx, const std::string& title, int background) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  SavedScreen save;
  s.OpenWindow(kPromptLeft, kPromptRow, kPromptRight, kPromptRow, c.WindowForeground, background,
               c.FrameStyle, true, title, save);
  s.Bell();
  s.TextColor(c.LabelColor);
  s.Write("   Get Printer Ready. Hit any Key to Print, <Esc> to Abort.");
  int status = PrinterStatus(ctx, 0);
  while (status == 2) {
    s.Bell();
    status = PrinterStatus(ctx, 0);
  }
  s.CloseWindow(kPromptLeft, kPromptRow, kPromptRight, kPromptRow, save);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  return status == 1;
}

int PrinterStatus(Context& ctx, int port) {
  // There is one printer channel; it stands for the first parallel port.
  (void)port;
  const Key key = ctx.screen.GetKey();
  if (!key.extended && key.code == chr::Esc) {
    return 0;
  }
  return ctx.printer.ready() ? 1 : 2;
}

void OpenPrintingWindow(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow(kPrintingLeft, kPrintingRow, kPrintingRight, kPrintingRow, c.WindowForeground,
               c.PopupBackground, c.FrameStyle, true, " Printing ", ctx.ws.saved.PopupSave);
  s.TextColor(c.HeadingColor + 128);
  s.Write("  Stand By. ");
}

void ClosePrintingWindow(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.CloseWindow(kPrintingLeft, kPrintingRow, kPrintingRight, kPrintingRow, ctx.ws.saved.PopupSave);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

void PrintPageHeader(Context& ctx, PrintJob& job, int page, const std::string& title) {
  const Workspace& ws = ctx.ws;
  const Dates& d = ws.dates;
  const int half = static_cast<int>(title.size()) / 2;
  job.Line("Date: " + FormatZeroPadded(d.TodayMonth, 2) + "/" + FormatZeroPadded(d.TodayDay, 2) +
           "/" + FormatInteger(d.TodayYear, 4) + " " + Blanks(24 - half) + title +
           Blanks(31 - half) + "Page " + std::to_string(page));
  job.Line("                      Quillbank ");
  job.Line(kBlankLine);
  job.Line("      Amount of Loan: " + FormatMoney(ws.loan.LoanAmount, 14, 2, true) + Blanks(8) +
           "Term of Loan: " + FormatInteger(ws.loan.TermYears, 4) + " Years");
  job.Line(kBlankLine);
}

void PrintScheduleHeader(Context& ctx, PrintJob& job, const std::string& title) {
  const Workspace& ws = ctx.ws;
  const HeaderVariant variant = VariantFor(ws.menu.MenuSelection);
  job.LineCount =
      (variant == HeaderVariant::Standard || variant == HeaderVariant::Adjustable) ? 10 : 12;
  if (job.PageNumber > 0) {
    job.FormFeed();
  }
  ++job.PageNumber;
  PrintPageHeader(ctx, job, job.PageNumber, title);
  switch (variant) {
    case HeaderVariant::Standard:
      job.Line(PaymentLine(ws));
      break;
    case HeaderVariant::Adjustable:
      job.Line(AdjustableRateLine(ws));
      break;
    case HeaderVariant::Modified:
      job.Line(ws.tables.ScheduleIsArm ? AdjustableRateLine(ws) : PaymentLine(ws));
      job.Line(kBlankLine);
      job.Line(TotalsLine(ws));
      break;
    case HeaderVariant::Biweekly:
      job.Line(SecondLoanLine(ws));
      job.Line(kBlankLine);
      job.Line(BiweeklyPaymentLine(ws));
      job.Line(kBlankLine);
      job.Line(TotalsLine(ws));
      break;
  }
  job.Line(kBlankLine);
  job.Line(kColumnHeader);
}

std::string ScheduleLine(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Schedule[n];
  return "   " + FormatInteger(n, 4) + "   " + FormatMoney(row.Payment, 9, 2, false) + "  " +
         FormatMoney(row.Interest, 9, 2, false) + "  " + FormatMoney(row.Principal, 9, 2, false) +
         "    " + FormatMoney(row.InterestToDate, 14, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false);
}

void PrintRows(Context& ctx, const std::function<void(PrintJob&)>& startPage,
               const std::function<std::string(int)>& line) {
  Workspace& ws = ctx.ws;
  if (PrintCsvInstead(ctx, [&] { return Csv(ScheduleTable(ws, {})); })) {
    return;
  }
  OpenPrintingWindow(ctx);
  bool failed = false;
  {
    PrintJob job(ctx);
    job.PageNumber = 0;
    startPage(job);
    const int last = std::min<int>(ws.loan.PaymentCount, kMaxScheduleRows);
    for (int n = 1; n <= last && job.ok(); ++n) {
      if (job.LineCount > kLastLineCount) {
        startPage(job);
      }
      job.Line(line(n));
      ++job.LineCount;
      if (EscWhilePrinting(ctx)) {
        break;  // the line is finished; the partial page is ejected below
      }
    }
    job.FormFeed();
    failed = !job.ok();
  }  // the target is closed here
  if (failed) {
    ctx.screen.Bell();  // a write failed part-way: the printout ends, nothing else changes
  }
  ClosePrintingWindow(ctx);
  ws.menu.MenuKey = 0;
}

void PrintSchedule(Context& ctx, const std::string& title) {
  PrintRows(
      ctx, [&](PrintJob& job) { PrintScheduleHeader(ctx, job, title); },
      [&](int n) { return ScheduleLine(ctx.ws, n); });
}

bool PrintCsvInstead(Context& ctx, const std::function<std::string()>& csv) {
  if (!ctx.printer.takes_csv()) {
    return false;
  }
  bool failed = false;
  {
    PrintJob job(ctx);
    job.Raw(csv());
    failed = !job.ok();
  }
  if (failed) {
    ctx.screen.Bell();
  }
  ctx.ws.menu.MenuKey = 0;
  return true;
}

bool EscWhilePrinting(Context& ctx) {
  Screen& s = ctx.screen;
  MenuState& m = ctx.ws.menu;
  if (!s.KeyPressed()) {
    return false;
  }
  const Key key = s.GetKey();
  m.MenuKey = key.code;
  m.KeyExtended = key.extended;
  return !key.extended && key.code == chr::Esc;
}

}  // namespace quill
