// Mortgage qualifying (menu item 1): the window, its results per pass and what leaving hands on.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace quill {
namespace {

// The window's interior is columns 12 to 68, rows 5 to 23: its row r is screen row r + 4.
std::string WindowRow(const SessionRun& run, int row) { return run.Text(row + 4, 12, 68); }

TEST(Qualifying, LayoutAndResultsWithTheStartValues) {
  auto run = RunSession(OpenItem(1));
  ASSERT_TRUE(run->exhausted);
  const std::string frame = run->Text(4, 11, 69);
  const std::string title = "╔[ Mortgage Loan Qualifying ]═";
  EXPECT_EQ(frame.substr(0, title.size()), title);
  // Labels from column 2, values from column 44, four blanks to the frame.
  EXPECT_EQ(WindowRow(*run, 2),
            " " + std::string(19, ' ') + "Monthly Gross Income: " + " " + "   3500.00" + "    ");
  EXPECT_EQ(WindowRow(*run, 3), " " + std::string(6, ' ') + "Monthly Payments on Current Debts: " +
                                    " " + "    250.00" + "    ");
  EXPECT_EQ(WindowRow(*run, 4), " " + std::string(15, ' ') + "Yearly Real Estate Taxes: " + " " +
                                    "   1000.00" + "    ");
  EXPECT_EQ(WindowRow(*run, 5), " " + std::string(2, ' ') +
                                    "Yearly Home Owners Insurance Payments: " + " " + "    350.00" +
                                    "    ");
  EXPECT_EQ(WindowRow(*run, 7),
            std::string(11, ' ') + "Largest Acceptable Monthly Payments " + std::string(10, ' '));
  // Income 3500, debts 250, taxes 1000, insurance 350, ratios 0.28 and 0.36, 30 years of 12
  // payments at 10.5 % fixed and 7 % adjustable.
  EXPECT_EQ(WindowRow(*run, 9),
            std::string(19, ' ') + " Principal & Interest: " + " " + "    867.50" + "    ");
  EXPECT_EQ(WindowRow(*run, 10),
            std::string(17, ' ') + " P & I, Tax & Insurance: " + " " + "    980.00" + "    ");
  EXPECT_EQ(WindowRow(*run, 11),
            std::string(26, ' ') + "      Max Debt: " + " " + "    897.50" + "    ");
  EXPECT_EQ(WindowRow(*run, 13),
            std::string(11, ' ') + "Largest Acceptable  30 Year Loan" + std::string(14, ' '));
  EXPECT_EQ(WindowRow(*run, 15), std::string(21, ' ') + "Fixed 10.500 %       ARM  7.000 %   ");
  EXPECT_EQ(WindowRow(*run, 17), "   Mortgage Only:       $94,835.76        $130,391.82    ");
  EXPECT_EQ(WindowRow(*run, 19),
            std::string(17, ' ') + "Esc to return to Main Menu." + std::string(13, ' '));
  EXPECT_EQ(run->Attr(13, 6), 0x47);   // labels NormalColor on red
  EXPECT_EQ(run->Attr(58, 6), 0x17);   // fields NormalColor on blue
  EXPECT_EQ(run->Attr(58, 13), 0x4B);  // results LabelColor on red
  EXPECT_EQ(run->Attr(45, 21), 0x4B);
  EXPECT_EQ(run->Attr(23, 11), 0x4E);  // headings HeadingColor
  EXPECT_EQ(run->Attr(29, 23), 0x4E);  // "Esc "
  EXPECT_EQ(run->Attr(33, 23), 0x47);
  EXPECT_EQ(run->Attr(11, 4), 0x4E);  // frame
}

// Both largest loans at 0.00, in columns 21 to 34 and 40 to 53 of the window.
const std::string kNoLoans = std::string(9, ' ') + "$0.00" + std::string(14, ' ') + "$0.00";

// What the window shows after the keys and what leaving it with Esc hands on.
TEST(Qualifying, ResultsAndTheLimitHandedOn) {
  struct Case {
    const char* name;
    const char* keys;  // typed in the window before Esc
    const char* max_debt;
    std::string loans;  // row 17 from column 21
    double payment, arm_payment, loan, arm_loan;
  };
  const Case cases[] = {
      // A lender needs both ratios to hold: the limit is the smaller figure, 867.50, so the
      // payment of 869.01 is lowered to it and repays 94835.76 at 10.5 % and 130391.82 at 7 %.
      {"start values", "", "    897.50", "    $94,835.76        $130,391.82", 867.50, 867.50,
       94835.76, 130391.82},
      // Debts of 400: Max Debt 747.50 is now the limit, and the loans are the ones it carries.
      {"debts 400", "\r400\r", "    747.50", "    $81,717.27        $112,354.91", 747.50, 747.50,
       81717.27, 112354.91},
      // A term below one year: no payments, no loans.
      {"half a year", "{Up}{Up}{Up}.5\r", "    897.50", kNoLoans, 867.50, 867.50, 0, 0},
      // Debts of 2000 leave no room (Max Debt -852.50): no loan, and leaving hands on nothing,
      // the start loan of 95000 and its payment stay.
      {"no room", "\r2000\r", "   -852.50", kNoLoans, 869.01, 869.01, 95000, 95000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = RunSession(OpenItem(1) + c.keys);
    ASSERT_TRUE(shown->exhausted);
    EXPECT_EQ(shown->Text(15, 55, 64), c.max_debt);
    EXPECT_EQ(shown->Text(21, 32, 64), c.loans);
    const bool noRoom = std::string(c.name) == "no room";
    EXPECT_EQ(WindowRow(*shown, 18),
              noRoom ? "   The current debts leave no room for a loan payment.   "
                     : std::string(57, ' '));
    auto left = RunSession(OpenItem(1) + c.keys + "{Esc}");
    ASSERT_TRUE(left->exhausted);
    const Workspace& ws = left->ws;
    EXPECT_DOUBLE_EQ(ws.loan.RegularPayment, c.payment);
    EXPECT_DOUBLE_EQ(ws.arm.ArmFirstPayment, c.arm_payment);
    EXPECT_DOUBLE_EQ(ws.loan.LoanAmount, c.loan);
    EXPECT_DOUBLE_EQ(ws.arm.ArmLoanAmount, c.arm_loan);
    EXPECT_EQ(left->Attr(3, 7), 0x70);  // back on the menu, item 1 highlighted
  }
}

TEST(Qualifying, SevenFieldsInTheirOrder) {
  auto run = RunSession(OpenItem(1) + "4000\r300\r1200\r600\r15\r9\r6\r");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_DOUBLE_EQ(ws.qualifying.MonthlyGrossIncome, 4000);
  EXPECT_DOUBLE_EQ(ws.qualifying.MonthlyDebtPayments, 300);
  EXPECT_DOUBLE_EQ(ws.qualifying.YearlyPropertyTaxes, 1200);
  EXPECT_DOUBLE_EQ(ws.qualifying.YearlyHomeInsurance, 600);
  EXPECT_EQ(ws.loan.TermYears, 15);
  EXPECT_EQ(ws.loan.PaymentCount, 180);
  EXPECT_DOUBLE_EQ(ws.loan.YearlyRate, 9);
  EXPECT_DOUBLE_EQ(ws.arm.ArmInitialRate, 6);
  // 4000 * 0.28 - 150, plus 150, and 4000 * 0.36 - 150 - 300; 970 a month for 180 months at
  // 9 % and at 6 %.
  EXPECT_EQ(run->Text(13, 55, 64), "    970.00");
  EXPECT_EQ(run->Text(14, 55, 64), "  1,120.00");
  EXPECT_EQ(run->Text(15, 55, 64), "    990.00");
  EXPECT_EQ(run->Text(21, 32, 64), "    $95,635.61        $114,948.41");
  // Enter on field 7 went back to field 1.
  EXPECT_EQ(run->console.cursor().row, 6);
}

TEST(Qualifying, FieldOrderWraps) {
  struct Case {
    const char* keys;
    int row;  // screen row of the field being edited
    int first_column, last_column;
  };
  const Case cases[] = {
      {"", 6, 55, 64},
      {"{Up}", 19, 58, 63},                      // Up on field 1: field 7
      {"{Left}{Left}{Left}", 19, 58, 63},        // Left at the field's left edge: field 7
      {"{Up}{Up}", 19, 39, 44},                  // field 6
      {"{Up}\r", 6, 55, 64},                     // Enter on field 7: field 1
      {"\t\t\t\t", 17, 42, 44},                  // field 5, the term
      {"\t{ShiftTab}{Down}{PgDn}", 17, 42, 44},  // every other key moves on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(OpenItem(1) + c.keys);
    ASSERT_TRUE(run->exhausted);
    const CursorState cursor = run->console.cursor();
    EXPECT_EQ(cursor.row, c.row);
    EXPECT_GE(cursor.column, c.first_column);
    EXPECT_LE(cursor.column, c.last_column);
  }
}

}  // namespace
}  // namespace quill
