// A printer that takes CSV gets a printout's CSV form instead of its pages, through the same
// print loop: no form feed even when Esc stops it, Esc after a whole line, a failure's bell and
// a failed end (which has the target cut back).
#include <gtest/gtest.h>

#include <string>

#include "printing/print_job.h"
#include "support/gated_console.h"
#include "support/memory_printer.h"

namespace quill {
namespace {

class CsvPrinter : public MemoryPrinter {
 public:
  bool takes_csv() const override { return takes; }
  bool takes = true;
};

// Two pages of pages, and the same printout as CSV: a header line and six rows.
Report Pages() {
  ReportBuilder out;
  out.Line("page one");
  out.EndRow();
  out.FormFeed();
  out.Line("page two");
  out.EndRow();
  return std::move(out).Finish();
}

const std::string kCsv = "n,amount\n1,10.00\n2,20.00\n3,30.00\n4,40.00\n5,50.00\n6,\"6,000.00\"\n";

// The CSV up to the end of its line `lines` (the header is line 1).
std::string CsvLines(int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) {
    end = kCsv.find('\n', end) + 1;
  }
  return kCsv.substr(0, end);
}

class CsvPrintoutTest : public ::testing::Test {
 protected:
  PrintOutcome Print(
      const std::string& keys = "", const CsvForm& csv = [] { return kCsv; }) {
    console.Type(keys);
    return PrintReport(ctx, report, csv);
  }

  Report report = Pages();
  GatedConsole console;
  CsvPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

TEST_F(CsvPrintoutTest, TheCsvFormGoesInsteadOfThePages) {
  EXPECT_EQ(Print(), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), kCsv);
  EXPECT_EQ(printer.last_end, PrintoutEnd::Printed);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(CsvPrintoutTest, PagesWhereThePrinterTakesNoCsvOrThePrintoutHasNoCsvForm) {
  printer.takes = false;
  EXPECT_EQ(Print(), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);

  printer = CsvPrinter{};
  EXPECT_EQ(Print("", {}), PrintOutcome::Printed);
  EXPECT_EQ(printer.bytes(), report.bytes);
}

TEST_F(CsvPrintoutTest, KeysTypedAreReadAfterEachLineAndEscEndsAfterItWithoutFormFeed) {
  EXPECT_EQ(Print("ab{Esc}"), PrintOutcome::Stopped);
  EXPECT_EQ(printer.bytes(), CsvLines(3));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
  EXPECT_EQ(console.bells(), 0);
}

// The printer stops taking bytes inside row 4; Esc while it waits finishes that line only.
TEST_F(CsvPrintoutTest, EscWhileThePrinterWaitsFinishesTheLine) {
  printer.stall_at = static_cast<long>(CsvLines(4).size()) + 2;
  console.keys_visible = [&] { return printer.waiting; };
  EXPECT_EQ(Print("{Esc}"), PrintOutcome::Stopped);
  EXPECT_EQ(printer.stops, 1);
  EXPECT_EQ(printer.bytes(), CsvLines(5));
  EXPECT_EQ(printer.last_end, PrintoutEnd::Stopped);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(CsvPrintoutTest, FailureRingsTheBellAndEndsThePrintoutAsFailed) {
  printer.fail_after = 20;
  EXPECT_EQ(Print(), PrintOutcome::Failed);
  EXPECT_EQ(printer.bytes(), kCsv.substr(0, 20));  // nothing added after the failure
  EXPECT_EQ(printer.last_end, PrintoutEnd::Failed);
  EXPECT_EQ(console.bells(), 1);
}

}  // namespace
}  // namespace quill
