// The pieces of every schedule printout, driven directly: the page header for titles of odd and
// even length, the four header variants chosen by the running menu item, the printed schedule
// line, the page lengths of the longer variants, the printing window, and a printer that cannot
// be opened.
#include "schedules/schedule_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loanmath/amortization.h"
#include "platform/headless_console.h"
#include "printing/printing_window.h"
#include "schedules/savings_payoff.h"
#include "schedules/tax_year.h"
#include "shell/menu_items.h"
#include "support/memory_printer.h"

namespace quill {
namespace {

// Splits CR LF lines; form feeds stay in the line that follows them.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t end = out.find("\r\n"); end != std::string::npos; end = out.find("\r\n", pos)) {
    lines.push_back(out.substr(pos, end - pos));
    pos = end + 2;
  }
  if (pos < out.size()) {
    lines.push_back(out.substr(pos));
  }
  return lines;
}

// A schedule of `rows` rows for 123456.78 at 9.25 % over 25 years whose totals are those the
// printouts show: the last row carries the interest to date, and it saved 12345.67. `arm`
// gives it the years of an adjustable-rate schedule.
Schedule MadeSchedule(int perYear, double payment, int rows, bool arm = false) {
  Schedule s(ScheduleLoan{123456.78, payment, 9.25, 0, perYear, 25});
  for (int n = 1; n <= rows; ++n) {
    s.Append(ScheduleRow{0, 0, 0, 0, n == rows ? 193729.22 : 0});
  }
  s.CompareWith(193729.22 + 12345.67);
  if (arm) {
    s.SetArmYears(std::vector<ArmYearEntry>(25));
  }
  return s;
}

// A schedule of the rows given.
Schedule ScheduleOfRows(const std::vector<ScheduleRow>& rows) {
  Schedule s(ScheduleLoan{123456.78, 1057.30, 9.25, 0, 12, 25});
  for (const ScheduleRow& row : rows) {
    s.Append(row);
  }
  return s;
}

class PrintFixture : public ::testing::Test {
 protected:
  PrintFixture() {
    ws.loan = FixedLoan{123456.78, 9.25, 25, 12, 300, 0, 1057.30};
    ws.arm = ArmLoan{123456.78, 6.5, 1.25, 12.75, 833.33};
    ws.tables.Last = MadeSchedule(12, 1057.30, 300);
    ws.dates.TodayMonth = 12;
    ws.dates.TodayDay = 9;
    ws.dates.TodayYear = 1993;
  }

  // The header of page 1 of a schedule printout for menu item `item`.
  std::vector<std::string> Header(int item, const std::string& title, int* lineCount) {
    ReportBuilder out;
    PrintScheduleHeader(ws, out, MenuTable()[item - 1].header, title);
    *lineCount = out.LineCount;
    EXPECT_EQ(out.PageNumber, 1);
    headerBytes = out.bytes();
    return Lines(headerBytes);
  }

  std::string headerBytes;

  HeadlessConsole console;
  MemoryPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

const char kPageLine4[] = "      Amount of Loan:    $123,456.78        Term of Loan:   25 Years";
const char kColumns[] =
    "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance";
const char kPayment[] = "     Monthly Payments:     $1,057.30         Yearly Interest:  9.250 %";
const char kArm[] = "  Interest:  6.500 % First Year,  1.250 %/Year Maximum Increase, 12.750 % Cap";
const char kTotals[] =
    "  Total Interest Paid:    $193,729.22         Interest Saved:     $12,345.67";

TEST_F(PrintFixture, HeaderVariantsByMenuItem) {
  struct Case {
    int item;
    bool arm;
    int lineCount;
    std::vector<std::string> own;  // the lines after the five of the page header
  };
  const Case cases[] = {
      {8, false, 10, {kPayment, " ", kColumns}},
      {8, true, 10, {kPayment, " ", kColumns}},
      {10, true, 10, {kArm, " ", kColumns}},
      {12, false, 12, {kPayment, " ", kTotals, " ", kColumns}},
      {13, true, 12, {kArm, " ", kTotals, " ", kColumns}},
      {13, false, 12, {kPayment, " ", kTotals, " ", kColumns}},
      {15, false, 12, {kPayment, " ", kTotals, " ", kColumns}},
      // 598 payments at 26 a year: 23 whole years; the payment shown is half the monthly one.
      {14,
       false,
       12,
       {"       Amount of Loan:    $123,456.78           Term of Loan:   23 Years", " ",
        "    Biweekly Payments:       $528.65         Yearly Interest:  9.250 %", " ", kTotals, " ",
        kColumns}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SCOPED_TRACE(c.arm);
    // A bi-weekly payment is half the monthly one.
    ws.tables.Last = c.item == 14 ? MadeSchedule(26, 1057.30 / 2, 598, c.arm)
                                  : MadeSchedule(12, 1057.30, 300, c.arm);
    int lineCount = 0;
    const std::vector<std::string> lines = Header(c.item, "Some Schedule", &lineCount);
    EXPECT_EQ(lineCount, c.lineCount);
    ASSERT_EQ(lines.size(), 5 + c.own.size());
    // 13 characters: 24 - 6 blanks before the title, 31 - 6 after it.
    EXPECT_EQ(lines[0], "Date: 12/09/1993 " + std::string(18, ' ') + "Some Schedule" +
                            std::string(25, ' ') + "Page 1");
    EXPECT_EQ(lines[1], "                      Quillbank ");
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], kPageLine4);
    EXPECT_EQ(lines[4], " ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), c.own);
    EXPECT_EQ(headerBytes.substr(headerBytes.size() - 2), "\r\n");
  }
}

TEST_F(PrintFixture, PageHeaderCentresTheTitle) {
  struct Case {
    std::string title;
    std::size_t titleColumn;  // 1-based
    std::size_t pageColumn;
  };
  const Case cases[] = {
      {"Amortization Schedule", 32, 74},         // 21 characters
      {"Bi-Weekly Payment Schedule", 29, 73},    // 26
      {"Adjustable Rate Amortization", 28, 73},  // 28
      {"X", 42, 74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ReportBuilder out;
    PrintPageHeader(ws, out, 12, c.title);
    const std::string line = Lines(out.bytes())[0];
    EXPECT_EQ(line.substr(0, 17), "Date: 12/09/1993 ");
    EXPECT_EQ(line.find(c.title), c.titleColumn - 1);
    EXPECT_EQ(line.find("Page 12"), c.pageColumn - 1);
    EXPECT_EQ(line.size(), c.pageColumn - 1 + 7);
  }
}

TEST_F(PrintFixture, LaterPagesStartWithAFormFeed) {
  ReportBuilder out;
  PrintScheduleHeader(ws, out, ScheduleHeader::Standard, "T");
  out.LineCount = 61;
  PrintScheduleHeader(ws, out, ScheduleHeader::Standard, "T");
  EXPECT_EQ(out.PageNumber, 2);
  EXPECT_EQ(out.LineCount, 10);
  const std::vector<std::string> lines = Lines(out.bytes());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[8].substr(0, 7), "\fDate: ");
  EXPECT_EQ(lines[8].substr(lines[8].size() - 6), "Page 2");
}

TEST_F(PrintFixture, ScheduleLineColumns) {
  ws.tables.Last = ScheduleOfRows(std::vector<ScheduleRow>(1024));
  ws.tables.Last.RowAt(1024) = ScheduleRow{12345.67, 1234.56, 11111.11, 9876543.21, 1234567.89};
  ws.tables.Last.RowAt(7) = ScheduleRow{869.01, 0.5, 868.51, 0, 0};
  EXPECT_EQ(ScheduleLine(ws, 1024),
            "   1024   12,345.67   1,234.56  11,111.11      1,234,567.89      9,876,543.21");
  EXPECT_EQ(ScheduleLine(ws, 7),
            "      7      869.01       0.50     868.51              0.00              0.00");
}

// Modified and bi-weekly pages hold 49 schedule lines: 59 and 61 printed lines.
TEST_F(PrintFixture, LongerVariantsHoldFortyNinePayments) {
  for (int item : {13, 14}) {
    SCOPED_TRACE(item);
    printer = MemoryPrinter{};
    std::vector<ScheduleRow> rows;
    for (int n = 1; n <= 50; ++n) {
      rows.push_back(ScheduleRow{100, 10, 90, 5000.0 - 90 * n, 10.0 * n});
    }
    ws.tables.Last = ScheduleOfRows(rows);
    PrintSchedule(ctx, "Modified Payment Schedule", MenuTable()[item - 1].header);
    const std::vector<std::string> lines = Lines(printer.bytes());
    const std::size_t header = item == 14 ? 12 : 10;
    ASSERT_EQ(lines.size(), 2 * header + 50 + 1);  // the last "line" is the final form feed
    EXPECT_EQ(lines[header + 48].substr(0, 7), "     49");
    EXPECT_EQ(lines[header + 49].substr(0, 7), "\fDate: ");
    EXPECT_EQ(lines[2 * header + 49].substr(0, 7), "     50");
    EXPECT_EQ(lines.back(), "\f");
    EXPECT_EQ(printer.opens, 1);
    EXPECT_EQ(printer.closes, 1);
  }
}

// A printer that takes CSV gets the columns of the printout the screen sends, whichever item
// the menu has highlighted.
TEST_F(PrintFixture, CsvColumnsFollowThePrintoutNotTheMenu) {
  printer.takes_csv_form = true;
  ws.tables.Last = ScheduleOfRows({ScheduleRow{100, 10, 90, 5000, 10}});
  ws.tables.Last.AppendSavings(SavingsEntry{25, 25});
  constexpr char kPlain[] = "payment_number,payment,interest,principal,interest_to_date,balance";
  struct Case {
    const char* name;
    std::function<void()> print;
    std::string csv;
  };
  const Case cases[] = {
      {"modified", [&] { PrintSchedule(ctx, "T", ScheduleHeader::Modified); },
       std::string(kPlain) + "\n1,100.00,10.00,90.00,10.00,5000.00\n"},
      {"savings", [&] { PrintSavingsSchedule(ctx, "T"); },
       std::string(kPlain) + ",to_savings,savings_balance\n1,100.00,10.00,90.00,10.00,5000.00," +
           "25.00,25.00\n"},
      {"tax year", [&] { PrintTaxYearSchedule(ctx, "T"); },
       std::string(kPlain) + ",date,tax_year\n1,100.00,10.00,90.00,10.00,5000.00,1992-03-01," +
           "1992\n"},
  };
  for (const int highlighted : {1, 8, 11, 16}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with item " + std::to_string(highlighted));
      ctx.menuSelection = highlighted;
      printer = MemoryPrinter{};
      printer.takes_csv_form = true;
      c.print();
      EXPECT_EQ(printer.bytes(), c.csv);
    }
  }
}

TEST_F(PrintFixture, PrintingWindow) {
  SavedScreen under;
  OpenPrintingWindow(screen, ws.colors, under);
  screen.Present();
  EXPECT_EQ(console.Text(14, 29, 44), "╔[ Printing ]══╗");
  EXPECT_EQ(console.Text(15, 29, 44), "║  Stand By.   ║");
  EXPECT_EQ(console.AttrAt(29, 15), 0x4F);
  EXPECT_EQ(console.AttrAt(32, 15), 0x4E + 128);  // HeadingColor blinking on PopupBackground
  ClosePrintingWindow(screen, ws.colors, under);
  screen.Present();
  EXPECT_EQ(console.Text(15, 29, 44), std::string(16, ' '));
  EXPECT_EQ(screen.Attribute(), 0x0E);
}

// The prompt found the printer ready, but it cannot be opened when printing starts: the
// printout ends at once with a bell, and the screen is left as it was.
TEST_F(PrintFixture, TargetThatCannotBeOpened) {
  printer.switched_on = false;
  ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
  screen.WriteAt(30, 15, "under the window");
  const ScreenImage before = screen.image();
  PrintSchedule(ctx, "Amortization Schedule", ScheduleHeader::Standard);
  EXPECT_EQ(printer.bytes(), "");
  EXPECT_EQ(printer.closes, 0);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_TRUE(screen.image() == before);
}

}  // namespace
}  // namespace quill
