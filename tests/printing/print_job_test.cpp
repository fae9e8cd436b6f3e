// Sending a report: a page per write when no key is waiting; with keys typed, a payment at a
// time and a key read after each; Esc while the printer waits; a failure's bell; the repaint
// after a printout that may have drawn on the terminal. Nothing is presented meanwhile. A printer
// that takes CSV gets the printout's CSV form through the same loop.
#include "printing/print_job.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_console.h"
#include "support/gated_console.h"
#include "support/memory_printer.h"

namespace quill {
namespace {

// Three pages of four payments, each payment one line "payment N".
Report ThreePages() {
  ReportBuilder out;
  for (int n = 1; n <= 12; ++n) {
    if (n > 1 && n % 4 == 1) {
      out.FormFeed();
    }
    out.Line("payment " + std::to_string(n));
    out.EndRow();
  }
  return std::move(out).Finish();
}

// The report up to the end of payment n, then a form feed.
std::string StoppedAfter(const Report& report, int n) {
  return report.bytes.substr(0, report.row_ends[static_cast<std::size_t>(n - 1)]) + "\f";
}

// The same printout as CSV: a header line and six rows.
const std::string kCsv = "n,amount\n1,10.00\n2,20.00\n3,30.00\n4,40.00\n5,50.00\n6,\"6,000.00\"\n";

// The CSV up to the end of its line `lines` (the header is line 1).
std::string CsvLines(int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) {
    end = kCsv.find('\n', end) + 1;
  }
  return kCsv.substr(0, end);
}

std::string Csv() { return kCsv; }

class PrintJobTest : public ::testing::Test {
 protected:
  PrintOutcome Print(const std::string& keys = "", const CsvForm& csv = {}) {
    console.Type(keys);
    return PrintReport(ctx, report, csv);
  }

  Report report = ThreePages();
  GatedConsole console;
  MemoryPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

TEST_F(PrintJobTest, WithoutKeysEachPageIsOneWrite) {
  EXPECT_EQ(Print(), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);
  EXPECT_EQ(printer.writes, 3);
  EXPECT_EQ(printer.last_end, PrintoutEnd::Printed);
  EXPECT_EQ(console.frames(), 0);  // nothing is presented while printing
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(console.repaints(), 0);
}

TEST_F(PrintJobTest, KeysTypedAreReadOneAfterEachPaymentAndEscEndsThere) {
  const struct {
    const char* keys;
    int payments;  // printed before the form feed
  } cases[] = {{"{Esc}", 1}, {"ab{PgDn}{Esc}x", 4}, {"abcdefg{Esc}", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    printer = MemoryPrinter{};
    const std::size_t left = std::string(c.keys).back() == 'x' ? 1 : 0;
    EXPECT_EQ(Print(c.keys), PrintOutcome::Stopped);
    EXPECT_EQ(printer.bytes(), StoppedAfter(report, c.payments));
    EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
    EXPECT_EQ(console.keys_left(), left);
    EXPECT_EQ(console.bells(), 0);
    console = GatedConsole{};
  }
}

// Keys other than Esc are read and ignored: the whole report goes out.
TEST_F(PrintJobTest, OtherKeysAreIgnored) {
  EXPECT_EQ(Print("abc{PgDn}{F1}\r"), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);
  EXPECT_EQ(console.keys_left(), 0u);
}

// The printer stops taking bytes inside payment 6's line; Esc, typed while it waits, ends the
// printout at once: the line is finished and the form feed sent, as the printer takes them.
TEST_F(PrintJobTest, EscWhileThePrinterWaitsFinishesTheLine) {
  printer.stall_at = static_cast<long>(report.row_ends[4]) + 3;
  console.keys_visible = [&] { return printer.waiting; };
  EXPECT_EQ(Print("{Esc}"), PrintOutcome::Stopped);
  EXPECT_EQ(printer.stops, 1);
  EXPECT_EQ(printer.bytes(), StoppedAfter(report, 6));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(PrintJobTest, FailureRingsTheBell) {
  printer.fail_after = static_cast<long>(report.row_ends[5]) + 3;
  EXPECT_EQ(Print(), PrintOutcome::Failed);
  EXPECT_EQ(printer.bytes(), report.bytes.substr(0, report.row_ends[5] + 3));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Failed);
  EXPECT_EQ(console.bells(), 1);

  printer = MemoryPrinter{};
  printer.switched_on = false;  // cannot be opened
  EXPECT_EQ(Print(), PrintOutcome::Failed);
  EXPECT_EQ(printer.closes, 0);
  EXPECT_EQ(console.bells(), 2);
}

TEST_F(PrintJobTest, PrintoutThatMayHaveDrawnOnTheTerminalRepaintsTheScreen) {
  printer.on_terminal = true;
  EXPECT_EQ(Print(), PrintOutcome::Printed);
  EXPECT_EQ(console.repaints(), 1);
}

// A printer that takes CSV gets a printout's CSV form through the same loop: no form feed,
// Esc after a whole line, the bell and a failed end (which cuts the target back) on a failure.
TEST_F(PrintJobTest, ThePrinterThatTakesCsvGetsTheCsvFormInsteadOfThePages) {
  printer.takes_csv_form = true;
  EXPECT_EQ(Print("", Csv), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), kCsv);
  EXPECT_EQ(printer.last_end, PrintoutEnd::Printed);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(PrintJobTest, PagesWhereThePrinterTakesNoCsvOrThePrintoutHasNoCsvForm) {
  EXPECT_EQ(Print("", Csv), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);

  printer = MemoryPrinter{};
  printer.takes_csv_form = true;
  EXPECT_EQ(Print(), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);
}

TEST_F(PrintJobTest, CsvKeysTypedAreReadAfterEachLineAndEscEndsAfterItWithoutFormFeed) {
  printer.takes_csv_form = true;
  EXPECT_EQ(Print("ab{Esc}", Csv), PrintOutcome::Stopped);
  EXPECT_EQ(printer.bytes(), CsvLines(3));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
  EXPECT_EQ(console.bells(), 0);
}

// The printer stops taking bytes inside row 4; Esc while it waits finishes that line only.
TEST_F(PrintJobTest, CsvEscWhileThePrinterWaitsFinishesTheLine) {
  printer.takes_csv_form = true;
  printer.stall_at = static_cast<long>(CsvLines(4).size()) + 2;
  console.keys_visible = [&] { return printer.waiting; };
  EXPECT_EQ(Print("{Esc}", Csv), PrintOutcome::Stopped);
  EXPECT_EQ(printer.stops, 1);
  EXPECT_EQ(printer.bytes(), CsvLines(5));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(PrintJobTest, CsvFailureRingsTheBellAndEndsThePrintoutAsFailed) {
  printer.takes_csv_form = true;
  printer.fail_after = 20;
  EXPECT_EQ(Print("", Csv), PrintOutcome::Failed);
  EXPECT_EQ(printer.bytes(), kCsv.substr(0, 20));  // nothing added after the failure
  EXPECT_EQ(printer.last_end, PrintoutEnd::Failed);
  EXPECT_EQ(console.bells(), 1);
}

}  // namespace
}  // namespace quill
