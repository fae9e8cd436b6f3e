// Menu item 11, interest paid in tax year: the date window, where the first full tax year
// starts, paging by tax year and the printout by calendar year. Reference numbers: the default
// loan (95,000.00 at 10.500 % for 30 years, payment 869.01, 360 payments, 217,824.34 interest)
// amortized payment by payment with the interest rounded to the cent, summed by calendar year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loanmath/taxyear.h"
#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 11 from the menu; `date` is typed into the date window, which Esc then closes.
std::string TaxYear(const std::string& date = "") { return OpenItem(11) + date + "{Esc}"; }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

TEST(TaxYear, DateWindow) {
  auto run = RunSession(OpenItem(11));
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(1, 28, 52), "Interest Paid in Tax Year");
  EXPECT_NE(run->Text(12, 19, 61).find("Interest Paid in Tax Year"), std::string::npos);
  // Interior columns 20 to 60, rows 13 to 15.
  EXPECT_EQ(run->Text(13, 20, 60), Pad("                           MM-DD-YYYY", 41));
  EXPECT_EQ(run->Text(14, 20, 60), Pad(" Enter First Payment Date: 03-01-1992", 41));
  EXPECT_EQ(run->Text(15, 20, 60), Pad("     Esc to Continue.", 41));
  EXPECT_EQ(run->Attr(20, 14), 0x47);  // label: NormalColor on PopupBackground
  EXPECT_EQ(run->Attr(47, 14), 0x1E);  // month: HeadingColor on WindowBackground
  EXPECT_EQ(run->Attr(49, 14), 0x47);  // "-"
  EXPECT_EQ(run->Attr(50, 14), 0x1E);  // day
  EXPECT_EQ(run->Attr(52, 14), 0x47);
  EXPECT_EQ(run->Attr(56, 14), 0x1E);  // year
  EXPECT_EQ(run->Attr(25, 15), 0x4E);  // "Esc " in HeadingColor
  EXPECT_EQ(run->Attr(29, 15), 0x47);
  EXPECT_EQ(run->console.cursor().column, 47);
  EXPECT_EQ(run->console.cursor().row, 14);
}

// Each field ends by itself when its last digit is typed; Esc on the month closes the window.
TEST(TaxYear, WhereTheFirstFullTaxYearStarts) {
  struct Case {
    const char* date;  // MMDDYYYY
    int paymentIndex;
    int february;
  };
  const Case cases[] = {
      {"01011993", 1, 28},   // January 1: the tax years are the pages 1, 13, 25, ...
      {"02011994", 12, 28},  // (365 - 32) div 30 + 1
      {"06151993", 7, 28},   // (365 - 166) div 30 + 1
      {"01061996", 1, 29},   // (366 - 6) div 30 + 1 = 13, one more than a year: 1
      {"01062000", 1, 29},   // every year divisible by 4 is a leap year
      {"01061995", 12, 28},  // (365 - 6) div 30 + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    auto run = RunSession(TaxYear(c.date));
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), 0);
    EXPECT_EQ(run->ws.dates.PaymentIndex, c.paymentIndex);
    EXPECT_EQ(DaysInMonthOf(2, run->ws.dates.FirstPaymentYear), c.february);
    EXPECT_EQ(run->Text(11, 3, 6), Right(std::to_string(c.paymentIndex), 4));
  }
}

TEST(TaxYear, RefusedDatesBeepAndKeepTheOldValue) {
  struct Case {
    const char* keys;
    int month, day, year;
  };
  const Case cases[] = {
      {"13", 3, 1, 1992},        // month 13
      {"00", 3, 1, 1992},        // month 0
      {".5", 3, 1, 1992},        // a fraction that would truncate to month 0
      {"0331", 3, 1, 1992},      // day 31
      {"0300", 3, 1, 1992},      // day 0
      {"03011900", 3, 1, 1992},  // the year 1900
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(TaxYear(c.keys));
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), 1);
    EXPECT_EQ(run->ws.dates.FirstPaymentMonth, c.month);
    EXPECT_EQ(run->ws.dates.FirstPaymentDay, c.day);
    EXPECT_EQ(run->ws.dates.FirstPaymentYear, c.year);
  }
  // The limits themselves are taken and shown in their places.
  auto run = RunSession(OpenItem(11) + "12301901");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 0);
  EXPECT_EQ(run->Text(14, 20, 56), " Enter First Payment Date: 12-30-1901");
}

TEST(TaxYear, SummaryRowsOfThePlainSchedule) {
  // 03-01-1992: (366 - 61) div 30 + 1 = 11, so the page shows payments 11 to 22 (1993).
  auto run = RunSession(TaxYear());
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->ws.tables.ScheduleBuilt);  // built without the payment window
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:   30 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Monthly Payments:        $869.01        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8), Pad(" Total Interest Paid This Year:      $9,909.24"));
  EXPECT_EQ(run->Attr(2, 8), 0x0C);   // label in KeyColor
  EXPECT_EQ(run->Attr(46, 8), 0x0E);  // value in HeadingColor
  EXPECT_EQ(run->Text(11, 3, 6), "  11");
  EXPECT_EQ(run->Text(22, 3, 6), "  22");
  EXPECT_EQ(run->Text(24, 3, 76),
            Pad("F1 = Print  F2 = Chart  PgDn PgUp = Next/Prev 12 Payments   Esc = Main Menu", 74));
}

TEST(TaxYear, PagingByTaxYear) {
  struct Case {
    const char* date;
    const char* keys;
    int paymentIndex;
    const char* firstLine;  // columns 3 to 6 of row 11
    const char* yearInterest;
  };
  const Case cases[] = {
      // 02-01-1994 starts at payment 12; PgUp shows the partial first year from payment 0.
      {"02011994", "", 12, "  12", "$9,904.70"},
      {"02011994", "{PgUp}", 0, "    ", "$9,125.09"},
      // Once more: -12 wraps to 360, the last payment alone.
      {"02011994", "{PgUp}{PgUp}", 360, " 360", "$7.37"},
      {"02011994", "{PgUp}{PgUp}{PgDn}", 12, "  12", "$9,904.70"},
      // From payment 1 the first PgUp wraps at once, to the last twelve payments.
      {"01011993", "{PgUp}", 349, " 349", "$567.74"},
      {"01011993", "{PgUp}{PgDn}", 1, "   1", "$9,952.54"},
      {"01011993", "{PgDn}", 13, "  13", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + c.keys);
    auto run = RunSession(TaxYear(c.date) + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->ws.dates.PaymentIndex, c.paymentIndex);
    EXPECT_EQ(run->Text(11, 3, 6), c.firstLine);
    if (*c.yearInterest != '\0') {
      EXPECT_EQ(run->Text(8, 2, 46), "Total Interest Paid This Year: " + Right(c.yearInterest, 14));
    }
  }
  // The partial year: payment 1 (February 1994) on the second line, payment 11 on the last.
  auto run = RunSession(TaxYear("02011994") + "{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(11, 3, 78), Blanks(76));
  EXPECT_EQ(run->Text(12, 3, 6), "   1");
  EXPECT_EQ(run->Text(22, 3, 6), "  11");
}

TEST(TaxYear, EscReturnsToTheMenuAndKeepsTheDate) {
  auto run = RunSession(TaxYear("02011994") + "x{PgDn}{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.dates.FirstPaymentMonth, 2);
  EXPECT_EQ(run->ws.dates.FirstPaymentYear, 1994);
  EXPECT_EQ(run->ws.dates.PaymentIndex, 24);
  EXPECT_EQ(run->Text(9, 43, 68), " Interest Paid in Tax Year");  // the main screen is back
  EXPECT_EQ(run->ctx.menuSelection, 11);
  // The next visit starts from the date kept.
  auto again = RunSession(TaxYear("02011994") + "{Esc}" + "\r");
  ASSERT_TRUE(again->exhausted);
  EXPECT_EQ(again->Text(14, 20, 56), " Enter First Payment Date: 02-01-1994");
}

// The first page of the printout of the default loan from 03-01-1992, printed on 5 March 1992.
const std::vector<std::string> kFirstPageStart = {
    "Date: 03/05/1992               Amortization Schedule                     Page 1",
    "                      Quillbank ",
    " ",
    "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years",
    " ",
    "             Payments:       $869.01         Yearly Interest: 10.500 %",
    " ",
    "  Payment    Date         Amount     Interest    Principal   Remaining Balance",
    "      1   03/01/1992      869.01       831.25        37.76         94,962.24",
};

constexpr char kSeparator[] = "                       ---------    ---------    ---------";

bool IsTotals(const std::string& line) { return line.rfind("   Tax Year Totals ", 0) == 0; }

TEST(TaxYearPrint, ThreeHundredSixtyPaymentsFromMarchMake31TaxYears) {
  auto run = RunSession(TaxYear() + "{F1}x");
  ASSERT_TRUE(run->exhausted);
  const auto pages = PrintedPages(run->printer.bytes());
  ASSERT_EQ(pages.size(), 12u);  // 11 pages and the empty rest after the last form feed
  EXPECT_TRUE(pages.back().empty());
  ASSERT_GE(pages[0].size(), kFirstPageStart.size());
  for (std::size_t i = 0; i < kFirstPageStart.size(); ++i) {
    EXPECT_EQ(pages[0][i], kFirstPageStart[i]) << "line " << i + 1;
  }
  // December 1992 closes the first tax year after 10 payments.
  EXPECT_EQ(pages[0][17],
            "     10   12/01/1992      869.01       828.17        40.84         94,607.18");
  EXPECT_EQ(pages[0][18], kSeparator);
  EXPECT_EQ(pages[0][19], "   Tax Year Totals     $8,690.10    $8,297.28      $392.82");
  EXPECT_EQ(pages[0][20], " ");
  EXPECT_EQ(pages[0][21],
            "     11   01/01/1993      869.01       827.81        41.20         94,565.98");

  // Blocks of 10, then 29 of 12, then 2; three tax years to a page and none split.
  std::vector<int> blockSizes;
  std::vector<std::string> totals;
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& page = pages[p];
    ASSERT_GT(page.size(), 8u);
    const std::string pageWord = "Page " + std::to_string(p + 1);
    EXPECT_EQ(page[0].substr(page[0].size() - pageWord.size()), pageWord);
    EXPECT_EQ(page[7], kFirstPageStart[7]);
    int lines = 0;
    for (std::size_t i = 8; i < page.size(); ++i) {
      if (page[i] == kSeparator) {
        ASSERT_LT(i + 2, page.size());  // separator, totals and blank stay together
        EXPECT_TRUE(IsTotals(page[i + 1]));
        EXPECT_EQ(page[i + 2], " ");
        totals.push_back(page[i + 1]);
        blockSizes.push_back(lines);
        lines = 0;
        i += 2;
      } else {
        ++lines;
      }
    }
    EXPECT_EQ(lines, 0);  // a page ends with a closed tax year
    EXPECT_LE(page.size(), 53u);
  }
  std::vector<int> expected(31, 12);
  expected.front() = 10;
  expected.back() = 2;
  EXPECT_EQ(blockSizes, expected);
  EXPECT_EQ(pages[0].size(), 51u);   // 8 + 13 + 15 + 15
  EXPECT_EQ(pages[10].size(), 13u);  // the last tax year alone: January and February 2022
  ASSERT_EQ(totals.size(), 31u);
  EXPECT_EQ(totals[1], "   Tax Year Totals    $10,428.12    $9,909.24      $518.88");
  EXPECT_EQ(totals[29], "   Tax Year Totals    $10,428.12      $738.06    $9,690.06");
  // Closed after the loop: the final payment is 849.75.
  EXPECT_EQ(totals[30], "   Tax Year Totals     $1,718.76       $22.21    $1,696.55");
  EXPECT_EQ(pages[10][9],
            "    360   02/01/2022      849.75         7.37       842.38              0.00");
}

// Keys typed while printing are read one per payment; Esc ends the printout after that line.
TEST(TaxYearPrint, EscStopsWithoutTotalsForTheUnfinishedYear) {
  struct Case {
    int escAt;          // the payment after whose line Esc is read
    int totalsPrinted;  // tax years closed before that
  };
  const Case cases[] = {{5, 0}, {10, 1}, {11, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escAt);
    auto run = RunSession(TaxYear() + "{F1}x" + std::string(c.escAt - 1, 'k') + "{Esc}");
    ASSERT_TRUE(run->exhausted);
    const auto pages = PrintedPages(run->printer.bytes());
    ASSERT_EQ(pages.size(), 2u);
    const auto& page = pages[0];
    int payments = 0, totals = 0;
    for (std::size_t i = 8; i < page.size(); ++i) {
      totals += IsTotals(page[i]);
      payments += page[i] != kSeparator && !IsTotals(page[i]) && page[i] != " ";
    }
    EXPECT_EQ(payments, c.escAt);
    EXPECT_EQ(totals, c.totalsPrinted);
    // The printout ends with the line of that payment, or with the totals it closed.
    EXPECT_EQ(page.back().substr(0, 7),
              c.escAt == 10 ? " " : "   " + Right(std::to_string(c.escAt), 4));
    EXPECT_EQ(run->printer.bytes().back(), '\f');
    EXPECT_EQ(run->Text(1, 28, 52), "Interest Paid in Tax Year");  // back on the screen
  }
}

TEST(TaxYearPrint, AdjustableRateScheduleTitleAndRates) {
  // Item 10 builds the adjustable-rate schedule (7 %, 2 points a year, cap 13 %); item 11 then
  // prints it.
  auto run = RunSession(OpenItem(10) + "{Esc}" + OpenItem(11, 10) + "{Esc}{F1}x{Esc}");
  ASSERT_TRUE(run->exhausted);
  ASSERT_TRUE(run->ws.tables.Last.IsArm());
  const auto pages = PrintedPages(run->printer.bytes());
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> header = {
      "Date: 03/05/1992       Adjustable Rate Amortization Schedule             Page 1",
      "                      Quillbank ",
      " ",
      "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years",
      " ",
      "  Interest:  7.000 % First Year,  2.000 %/Year Maximum Increase, 13.000 % Cap",
      " ",
      "  Payment    Date         Amount     Interest    Principal   Remaining Balance",
  };
  ASSERT_EQ(pages[0].size(), 9u);  // Esc after the first payment
  for (std::size_t i = 0; i < header.size(); ++i) {
    EXPECT_EQ(pages[0][i], header[i]) << "line " << i + 1;
  }
  // The screen shows the adjustable-rate line over row 6.
  EXPECT_EQ(run->Row(6),
            Pad("  Interest:  7.000 % First Year,  2.000 %/Year Maximum Increase, 13.000 % Cap"));
}

// A write that fails part-way ends the printout: a bell, the printing window gone, and the
// screen as it was.
TEST(TaxYearPrint, APrinterFailingPartWayEndsThePrintout) {
  auto run = PrepareSession(TaxYear() + "{F1}x");
  run->printer.fail_after = 2000;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_LE(run->printer.bytes().size(), 2000u);
  EXPECT_EQ(run->bells(), 2);  // the prompt's beep and the failure
  EXPECT_EQ(run->printer.opens, run->printer.closes);
  EXPECT_EQ(run->Text(15, 3, 6), "  15");  // the page line under the printing window is back
  EXPECT_EQ(run->Text(8, 2, 46), "Total Interest Paid This Year:      $9,909.24");
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// After the bi-weekly schedule the tax year works on it: its own 26 payments a year date the
// payments 14 days apart, while the current loan stays monthly.
TEST(TaxYearPrint, BiweeklyPaymentsAreFourteenDaysApart) {
  auto run = RunSession(OpenItem(14) + "{Esc}{Esc}" + OpenItem(11, 14) + "{Esc}{F1}x");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.PaymentsPerYear, 12);
  const auto pages = PrintedPages(run->printer.bytes());
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> dates;
  for (const std::string& line : pages[0]) {
    if (line.size() > 20 && line[12] == '/' && line[15] == '/') {
      dates.push_back(line.substr(0, 20));
    }
  }
  ASSERT_GE(dates.size(), 3u);
  EXPECT_EQ(dates[0], "      1   03/01/1992");
  EXPECT_EQ(dates[1], "      2   03/15/1992");
  EXPECT_EQ(dates[2], "      3   03/29/1992");
}

}  // namespace
}  // namespace quill
