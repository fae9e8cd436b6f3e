// The closing-cost printout: F1 on the worksheet, the printer prompt, then one page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace quill {
namespace {

// The report for the start values, printed on 5 March 1992.
const std::vector<std::string> kDefaultReport = {
    "Date: 03/05/1992              Estimated Closing Costs",
    " ",
    " ",
    " Down Payment: ",
    " ",
    "                                       Purchase Price:   100,000.00",
    "                              Amount of Loans Assumed:         0.00",
    "                                   Amount of New Loan:    95,000.00",
    "                                    Cash Down Payment:              $5,000.00",
    " ",
    " Financing Expenses: ",
    " ",
    "       Closing Cost  1.0 % of Loan or Attorney's Fees:       950.00",
    "                         Loan Discount  2.0 % of Loan:     1,900.00",
    "           Mortgage Insurance Premium Paid at Closing:       950.00",
    "                     Transfer Fees on Loan Assumption:         0.00",
    "            Intangibles Tax (if not in Closing Costs):         0.00",
    "                             Other Financing Expenses:         0.00",
    "                   Total Estimated Financing Expenses:              $3,800.00",
    " ",
    " Prepaid Items: ",
    " ",
    "  Purchaser's Prorata Share of Prepaid Property Taxes:     1,000.00",
    "                Cost of Hazard Insurance for One Year:       200.00",
    "                      Interest Adjustment on New Loan:         0.00",
    "                     Next Payment Due on Loan Assumed:         0.00",
    "                                  Other Prepaid Items:         0.00",
    "                        Total Estimated Prepaid Items:              $1,200.00",
    " ",
    " Escrow Items: ",
    " ",
    "       Dollar Value of Seller's Escrow (if Purchased):         0.00",
    "                               Tax Escrow on New Loan:     1,000.00",
    "                 Hazard Insurance Escrow for New Loan:       200.00",
    "      PMI Escrow (if Full Payment NOT Paid at Closing:         0.00",
    "                                                Other:         0.00",
    "                               Total Estimated Escrow:              $1,200.00",
    " ",
    " Miscellaneous: ",
    " ",
    "                           Personal Property Purchase:         0.00",
    "                                                Other:         0.00",
    "               Total Estimated Miscellaneous Expenses:                  $0.00",
    " ",
    " Credits: ",
    " ",
    "                                Earnest Money Deposit:       500.00",
    "      Seller's Prorata Share of Unpaid Property Taxes:         0.00",
    "                    Accrued Interest on Seller's Loan:         0.00",
    "            Purchaser's Prorata Share of Prepaid Rent:         0.00",
    "                                                Other:         0.00",
    "                              Total Estimated Credits:                $500.00",
    " ",
    " ",
    "             Total Estimated Cash Required at Closing:             $10,700.00",
};

// Joins the lines into the byte stream the printer should receive: each line ends in CR LF, and
// one form feed after the last line ejects the page. A blank row of the report is a single space,
// so it arrives as a space, CR, LF, and an empty string in the table would not match.
std::string Printed(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes + "\f";
}

// From the menu into the worksheet, F1, any key at the prompt.
const std::string kPrint = OpenItem(2) + "{F1}x";

// The expected figures add up, which helps when a start value changes: 1.0 % and 2.0 % of the
// 95,000 loan give 950 and 1,900, and with the 950 premium the financing total is 3,800. The cash
// required is 5,000 + 3,800 + 1,200 + 1,200 + 0 - 500 = 10,700.
TEST(ClosingPrint, DefaultReportByteForByte) {
  auto run = RunSession(kPrint);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->printer.bytes(), Printed(kDefaultReport));
  // Title from column 31; item amounts end in column 67, totals in column 77.
  EXPECT_EQ(kDefaultReport[0].find("Estimated"), 30u);
  // These sizes check the expected table, not the program. AllValuesZero tells items from totals
  // by the lengths 67 and 77, so a line edited to another width would escape its rewriting.
  EXPECT_EQ(kDefaultReport[5].size(), 67u);
  EXPECT_EQ(kDefaultReport[8].size(), 77u);
  // The whole page is one print job: the printer is opened once and closed once.
  EXPECT_EQ(run->printer.opens, 1);
  EXPECT_EQ(run->printer.closes, 1);
}

TEST(ClosingPrint, AllValuesZero) {
  SessionOptions options;
  options.config = "7 14 11 12\n0 4 1 15\n7\n0 0 0 0\n0 0\nA\nB\n0 0\n10.5 9.5 8.5\n7 2 13\n"
                   "0 0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0 0\n30 12 360 8\n";
  auto run = RunSession(kPrint, options);
  ASSERT_TRUE(run->exhausted);
  // Every item 0.00 in columns 56 to 67, every total $0.00 in columns 66 to 77.
  std::vector<std::string> zero = kDefaultReport;
  // Builds the expected page from the default one. Headings and blank lines have other lengths and
  // stay as they are.
  for (std::string& line : zero) {
    if (line.size() == 67) {
      // The first 55 characters hold the label and its colon; the 12 added ones bring the line
      // back to 67.
      line = line.substr(0, 55) + "        0.00";
    } else if (line.size() == 77) {
      line = line.substr(0, 65) + "       $0.00";
    }
  }
  // The two percentages stand inside the labels, left of the part the loop rewrites. Four
  // characters replace four, so " 1.0" becomes " 0.0" and the amounts keep their columns.
  zero[12].replace(20, 4, " 0.0");
  zero[13].replace(39, 4, " 0.0");
  EXPECT_EQ(run->printer.bytes(), Printed(zero));
  EXPECT_EQ(run->Text(16, 33, 44), "       $0.00");  // and on the worksheet
}

TEST(ClosingPrint, DateLine) {
  struct Case {
    Date date;
    const char* line;
  };
  // The March date needs leading zeros in both month and day, the December date in neither.
  const Case cases[] = {
      {{1992, 3, 5, 4}, "Date: 03/05/1992              Estimated Closing Costs"},
      {{2031, 12, 25, 4}, "Date: 12/25/2031              Estimated Closing Costs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SessionOptions options;
    options.date = c.date;
    auto run = RunSession(kPrint, options);
    ASSERT_TRUE(run->exhausted);
    const std::string& bytes = run->printer.bytes();
    // Compares only the text before the first CR LF. If nothing was printed, find gives npos and
    // substr returns the empty string, so the case fails without throwing.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.line);
  }
}

TEST(ClosingPrint, WorksheetUnchangedAfterPrintingOrEscAtThePrompt) {
  // The highlight is moved off the first category before printing, so a redraw that put it back
  // there would show up as a difference.
  auto before = RunSession(OpenItem(2) + "{Down}{Down}");
  ASSERT_TRUE(before->exhausted);
  for (const char* keys : {"{F1}x", "{F1}{Esc}"}) {
    SCOPED_TRACE(keys);
    auto run = RunSession(OpenItem(2) + "{Down}{Down}" + keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->console.Dump(), before->console.Dump());
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // Attr takes the column first, whereas Text takes the row first. ASSERT stops at the first
        // differing cell instead of reporting up to 2,000 of them.
        ASSERT_EQ(run->Attr(column, row), before->Attr(column, row)) << column << "," << row;
      }
    }
  }
  auto escaped = RunSession(OpenItem(2) + "{F1}{Esc}");
  EXPECT_EQ(escaped->printer.bytes(), "");
}

TEST(ClosingPrint, FailureMidReportRingsTheBellAndChangesNothingElse) {
  // The undisturbed run is the yardstick for the bell count, the bytes, the screen and the total
  // below.
  auto good = RunSession(kPrint);
  ASSERT_TRUE(good->exhausted);
  // The session is prepared and run in two steps because the printer's limit has to be set before
  // the keys are played.
  auto run = PrepareSession(kPrint);
  run->printer.fail_after = 1000;  // the report is longer than that
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), good->bells() + 1);
  // Output may stop short of the limit, but whatever came out must be the beginning of the good
  // report.
  EXPECT_LE(run->printer.bytes().size(), 1000u);
  EXPECT_EQ(run->printer.bytes(), good->printer.bytes().substr(0, run->printer.bytes().size()));
  // The prompt's line says why, until a key closes it.
  const std::string says = "Cannot write to the test printer: it took 1000 bytes";
  // Columns 11 to 69 are 59 cells and the message takes 52, so 7 spaces must follow; remains of
  // the prompt's text would fail here.
  EXPECT_EQ(run->Text(15, 11, 69), says + std::string(59 - says.size(), ' '));
  // A second session, with its limit set anew, goes one key further: x is typed in answer to the
  // message on row 15.
  run = PrepareSession(kPrint);
  run->printer.fail_after = 1000;
  TypeWhenShown(*run, 15, says, "x");
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->console.Dump(), good->console.Dump());
  // A failed job still closes the printer, and does so once.
  EXPECT_EQ(run->printer.closes, 1);
  EXPECT_DOUBLE_EQ(run->ws.closing.CategoryTotal[2], good->ws.closing.CategoryTotal[2]);
}

}  // namespace
}  // namespace quill
