// The closing-cost worksheet (menu item 2) and its six category windows, driven from the menu.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace quill {
namespace {

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) {
    keys += "{Down}";
  }
  return keys;
}

// From the main menu into the worksheet, then Enter on summary line `line`.
std::string Worksheet() { return OpenItem(2); }
std::string Category(int line) { return Worksheet() + Downs(line - 1) + "\r"; }

// The worksheet's interior is columns 4 to 47, rows 8 to 19: its row r is screen row r + 7.
std::string WorksheetRow(const SessionRun& run, int row) { return run.Text(row + 7, 4, 47); }

bool StartsWith(const std::string& text, const std::string& prefix) {
  if (text.compare(0, prefix.size(), prefix) == 0) {
    return true;
  }
  ADD_FAILURE() << "\"" << text << "\" does not start with \"" << prefix << "\"";
  return false;
}

// Which summary line carries the highlight (black on light grey over its label).
int HighlightedLine(const SessionRun& run) {
  int found = 0;
  for (int line = 1; line <= 6; ++line) {
    if (run.Attr(5, line + 8) == 0x70) {
      EXPECT_EQ(found, 0) << "two lines highlighted";
      found = line;
    }
  }
  return found;
}

TEST(ClosingWorksheet, DefaultTotalsAndCashAtClosing) {
  auto run = RunSession(Worksheet());
  ASSERT_TRUE(run->exhausted);
  // Start values: price 100000 with 5 % down, loan 95000, fees 950 + 1900 + premium 950.
  std::string top = "╔[ Estimated Closing Costs ]";
  for (int i = 0; i < 17; ++i) {
    top += "═";
  }
  EXPECT_EQ(run->Text(7, 3, 48), top + "╗");
  EXPECT_EQ(WorksheetRow(*run, 2), "              Down Payment:      5,000.00   ");
  EXPECT_EQ(WorksheetRow(*run, 3), "        Financing Expenses:      3,800.00   ");
  EXPECT_EQ(WorksheetRow(*run, 4), "             Prepaid Items:      1,200.00   ");
  EXPECT_EQ(WorksheetRow(*run, 5), "              Escrow Items:      1,200.00   ");
  EXPECT_EQ(WorksheetRow(*run, 6), "             Miscellaneous:          0.00   ");
  EXPECT_EQ(WorksheetRow(*run, 7), "                   Credits:        500.00   ");
  EXPECT_EQ(WorksheetRow(*run, 8), std::string(29, ' ') + "────────────   ");
  EXPECT_EQ(WorksheetRow(*run, 9), "      Est. Cash at Closing:    $10,700.00   ");
  EXPECT_EQ(WorksheetRow(*run, 11),
            std::string(" ↑ ↓") + " = Select Item  " + " Enter" + " = Calculate Item" + " ");
  EXPECT_EQ(WorksheetRow(*run, 12),
            std::string("  F1") + " = Print          " + " Esc" + " = Exit" + std::string(11, ' '));
  // Colours: highlighted label, amounts NormalColor on red, the cash and key names in
  // LabelColor, the line in HeadingColor, the frame HeadingColor on red.
  EXPECT_EQ(HighlightedLine(*run), 1);
  EXPECT_EQ(run->Attr(31, 9), 0x70);
  EXPECT_EQ(run->Attr(32, 9), 0x47);
  EXPECT_EQ(run->Attr(44, 9), 0x47);
  EXPECT_EQ(run->Attr(5, 10), 0x47);
  EXPECT_EQ(run->Attr(33, 15), 0x4E);
  EXPECT_EQ(run->Attr(44, 16), 0x4B);
  EXPECT_EQ(run->Attr(5, 16), 0x47);
  EXPECT_EQ(run->Attr(5, 18), 0x4B);
  EXPECT_EQ(run->Attr(10, 18), 0x47);
  EXPECT_EQ(run->Attr(27, 18), 0x4B);
  EXPECT_EQ(run->Attr(3, 7), 0x4E);
  EXPECT_DOUBLE_EQ(run->ws.closing.PurchasePrice, 100000);
}

TEST(ClosingWorksheet, HighlightWrapsAndEscReturnsToTheMenu) {
  struct Case {
    const char* keys;
    int line;
  };
  const Case cases[] = {
      {"", 1},
      {"{Up}", 6},
      {"{Up}{Down}", 1},
      {"{Down}{Down}", 3},
      {"{Up}{Up}{Down}{Down}{Down}", 2},
      {"x{F5}{Home}", 1},  // other keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(Worksheet() + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(HighlightedLine(*run), c.line);
  }
  auto run = RunSession(Worksheet() + "{Down}{Esc}");
  ASSERT_TRUE(run->exhausted);
  // The menu is back with the highlight on item 2.
  EXPECT_EQ(run->Text(8, 3, 37), " Estimated Closing Costs           ");
  EXPECT_EQ(run->Attr(3, 8), 0x70);
}

TEST(ClosingWorksheet, PriceFollowsALoanChangedInThePaymentWindow) {
  // Item 4, loan amount 76000 left with Esc, then back up to item 2: 76000 / 0.95.
  auto run = RunSession(OpenItem(4) + "76000{Esc}" + OpenItem(2, 4));
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.closing.PurchasePrice, 80000);
  EXPECT_EQ(WorksheetRow(*run, 2), "              Down Payment:      4,000.00   ");
  // Fees follow the loan: 760 + 1520 + 950.
  EXPECT_EQ(WorksheetRow(*run, 3), "        Financing Expenses:      3,230.00   ");
}

TEST(DownPaymentWindow, Layout) {
  auto run = RunSession(Category(1));
  ASSERT_TRUE(run->exhausted);
  // Interior columns 25 to 62, rows 11 to 17.
  EXPECT_TRUE(StartsWith(run->Text(10, 24, 63), "╔[ Down Payment Calculation ]═"));
  EXPECT_EQ(run->Text(12, 25, 62), "          Purchase Price:  100000.00  ");
  EXPECT_EQ(run->Text(13, 25, 62), " Amount of Loans Assumed:       0.00  ");
  EXPECT_EQ(run->Text(14, 25, 62), "      Amount of New Loan:   95000.00  ");
  EXPECT_EQ(run->Text(15, 25, 62), "  5  % Cash Down Payment:    5000.00  ");
  EXPECT_EQ(run->Text(16, 25, 62), std::string(38, ' '));
  EXPECT_EQ(run->Text(17, 25, 62), "              Esc = Exit              ");
  EXPECT_EQ(run->Attr(25, 12), 0x1E);  // labels HeadingColor on blue
  EXPECT_EQ(run->Attr(55, 13), 0x47);  // values NormalColor on red
  EXPECT_EQ(run->Attr(27, 15), 0x47);  // the percentage inside its label
  EXPECT_EQ(run->Attr(39, 17), 0x1B);  // "Esc" LabelColor, " = Exit" NormalColor
  EXPECT_EQ(run->Attr(42, 17), 0x17);
  EXPECT_EQ(run->Attr(24, 10), 0x1F);  // frame WindowForeground on blue
  EXPECT_EQ(run->Attr(64, 12), 0x08);  // shadow
}

// Each change in the down-payment window, followed through to the loan and its fees.
TEST(DownPaymentWindow, DependentValuesFollowEachField) {
  struct Case {
    const char* name;
    const char* keys;  // typed in the window, starting on field 1
    double price, assumed, loan, fraction, down, financing;
    const char* percent_row;  // row 5 of the window as shown afterwards
  };
  const Case cases[] = {
      // 200000 with 5 % down: the loan is 95 % and the fees follow it (1900 + 3800 + 950).
      {"price", "200000\r", 200000, 0, 190000, 0.05, 10000, 6650,
       "  5  % Cash Down Payment:   10000.00  "},
      // A quarter of the price as the amount shows 25; the fraction is stored as typed.
      {"quarter down", "{Up}25000\r", 100000, 0, 75000, 0.25, 25000, 750 + 1500 + 950,
       " 25  % Cash Down Payment:   25000.00  "},
      // 7.3 % shows as 7 while the exact fraction stays.
      {"7.3 % down", "{Up}7300\r", 100000, 0, 92700, 0.073, 7300, 927 + 1854 + 950,
       "  7  % Cash Down Payment:    7300.00  "},
      // The new loan typed directly: the amount changes, the percentage does not.
      {"new loan", "\r\r90000\r", 100000, 0, 90000, 0.05, 10000, 900 + 1800 + 950,
       "  5  % Cash Down Payment:   10000.00  "},
      // An assumed loan lowers the new loan by the same sum; down payment and fees stay.
      {"assumed loan", "\r20000\r", 100000, 20000, 75000, 0.05, 5000, 3800,
       "  5  % Cash Down Payment:    5000.00  "},
      // The percentage typed: 10 % of 100000.
      {"percent", "{Up}{Up}10\r", 100000, 0, 90000, 0.10, 10000, 900 + 1800 + 950,
       " 10  % Cash Down Payment:   10000.00  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(Category(1) + c.keys);
    ASSERT_TRUE(run->exhausted);
    const ClosingCosts& cc = run->ws.closing;
    EXPECT_DOUBLE_EQ(cc.PurchasePrice, c.price);
    EXPECT_DOUBLE_EQ(cc.AssumedLoanAmount, c.assumed);
    EXPECT_DOUBLE_EQ(run->ws.loan.LoanAmount, c.loan);
    EXPECT_DOUBLE_EQ(cc.DownPaymentFraction, c.fraction);
    EXPECT_DOUBLE_EQ(cc.CategoryTotal[1], c.down);
    EXPECT_DOUBLE_EQ(cc.CategoryTotal[2], c.financing);
    EXPECT_EQ(run->Text(15, 25, 62), c.percent_row);
  }
}

TEST(DownPaymentWindow, LoanIsWrittenBackAndTheWorksheetRedrawn) {
  // Price 200000 left with Esc in field 1: stored, counted, window closed.
  auto run = RunSession(Category(1) + "200000{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.loan.LoanAmount, 190000);
  EXPECT_EQ(WorksheetRow(*run, 2), "              Down Payment:     10,000.00   ");
  EXPECT_EQ(WorksheetRow(*run, 3), "        Financing Expenses:      6,650.00   ");
  EXPECT_EQ(WorksheetRow(*run, 9), "      Est. Cash at Closing:    $18,550.00   ");
  EXPECT_EQ(HighlightedLine(*run), 1);
  // Reopening the worksheet derives the same price from the new loan and the 5 %.
  auto again = RunSession(Category(1) + "200000{Esc}{Esc}" + Highlight(1, 2) + OpenItem(2, 1));
  ASSERT_TRUE(again->exhausted);
  EXPECT_NEAR(again->ws.closing.PurchasePrice, 200000, 1e-6);
}

TEST(DownPaymentWindow, NewLoanKeepsThePercentageForTheNextOpening) {
  // Loan 90000 typed: 5 % stays, so reopening derives 90000 / 0.95 from it.
  auto run = RunSession(Category(1) + "\r\r90000{Esc}{Esc}\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_NEAR(run->ws.closing.PurchasePrice, 90000 / 0.95, 1e-6);
  EXPECT_EQ(WorksheetRow(*run, 2), "              Down Payment:      4,736.84   ");
}

TEST(ClosingWindows, ZeroPriceLoanOrFullDownPaymentKeepThePreviousValues) {
  // Price 0, then an amount typed: the fraction cannot follow and keeps 5 %.
  auto zero_price = RunSession(Category(1) + "0\r{Up}{Up}1000\r");
  ASSERT_TRUE(zero_price->exhausted);
  EXPECT_DOUBLE_EQ(zero_price->ws.closing.DownPaymentFraction, 0.05);
  EXPECT_DOUBLE_EQ(zero_price->ws.loan.LoanAmount, -1000);
  EXPECT_EQ(zero_price->Text(15, 25, 62), "  5  % Cash Down Payment:    1000.00  ");

  // Loan 0, then the closing-cost amount typed: the percentage stays 1.
  auto zero_loan = RunSession(Category(1) + "\r\r0{Esc}{Down}\r\r500\r");
  ASSERT_TRUE(zero_loan->exhausted);
  EXPECT_DOUBLE_EQ(zero_loan->ws.closing.ClosingCostPercent, 1);
  EXPECT_DOUBLE_EQ(zero_loan->ws.closing.ClosingCostAmount, 500);
  EXPECT_DOUBLE_EQ(zero_loan->ws.closing.CategoryTotal[2], 500 + 950);
  EXPECT_EQ(zero_loan->Text(13, 15, 77).substr(0, 20), " Closing Cost  1.0 %");

  // A down payment of the whole price, then reopening: the previous price stays.
  auto full = RunSession(Category(1) + "{Up}100000{Esc}{Esc}\r");
  ASSERT_TRUE(full->exhausted);
  EXPECT_DOUBLE_EQ(full->ws.closing.DownPaymentFraction, 1);
  EXPECT_DOUBLE_EQ(full->ws.closing.PurchasePrice, 100000);
  EXPECT_EQ(WorksheetRow(*full, 2), "              Down Payment:    100,000.00   ");
}

TEST(FinancingWindow, LayoutAndFeesKeptInStepWithTheLoan) {
  auto run = RunSession(Category(2));
  ASSERT_TRUE(run->exhausted);
  // Interior columns 15 to 77, rows 12 to 22: window row r is screen row r + 11.
  EXPECT_TRUE(StartsWith(run->Text(11, 14, 78), "╔[ Financing Expense Calculation ]═"));
  EXPECT_EQ(run->Text(13, 15, 77),
            " Closing Cost  1.0 % of Loan or Attorney's Fees:     950.00    ");
  EXPECT_EQ(run->Text(14, 15, 77),
            "                   Loan Discount  2.0 % of Loan:    1900.00    ");
  EXPECT_EQ(run->Text(15, 15, 77),
            "     Mortgage Insurance Premium Paid at Closing:     950.00    ");
  EXPECT_EQ(run->Text(19, 15, 77), std::string(49, ' ') + "──────────    ");
  EXPECT_EQ(run->Text(20, 15, 77),
            "             Total Estimated Financing Expenses:    3800.00    ");
  EXPECT_EQ(run->Text(22, 15, 77), "                         Esc = Exit" + std::string(28, ' '));
  EXPECT_EQ(run->Attr(64, 20), 0x1B);  // the total LabelColor on blue

  struct Case {
    const char* keys;
    double cost_percent, cost, discount_percent, discount, total;
  };
  const Case cases[] = {
      // The percentage sets the amount.
      {"1.5\r", 1.5, 1425, 2, 1900, 1425 + 1900 + 950},
      // The amount gives back its percentage: 1425 * 100 / 95000.
      {"\r1425\r", 1.5, 1425, 2, 1900, 1425 + 1900 + 950},
      {"\r\r\r950\r", 1, 950, 1, 950, 950 + 950 + 950},
      // Other items are stored and summed; Esc stores too.
      {"\r\r\r\r\r100\t200\r300{Esc}", 1, 950, 2, 1900, 3800 + 100 + 200 + 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto r = RunSession(Category(2) + c.keys);
    ASSERT_TRUE(r->exhausted);
    const ClosingCosts& cc = r->ws.closing;
    EXPECT_DOUBLE_EQ(cc.ClosingCostPercent, c.cost_percent);
    EXPECT_DOUBLE_EQ(cc.ClosingCostAmount, c.cost);
    EXPECT_DOUBLE_EQ(cc.LoanDiscountPercent, c.discount_percent);
    EXPECT_DOUBLE_EQ(cc.LoanDiscountAmount, c.discount);
    EXPECT_DOUBLE_EQ(cc.CategoryTotal[2], c.total);
  }
}

TEST(FinancingWindow, FeesFollowALoanAssumedEarlierWhenItOpens) {
  // The assumed loan changes only the loan; the financing window brings the fees up to date.
  auto run = RunSession(Category(1) + "\r20000{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.closing.CategoryTotal[2], 3800);
  auto opened = RunSession(Category(1) + "\r20000{Esc}{Down}\r");
  ASSERT_TRUE(opened->exhausted);
  EXPECT_DOUBLE_EQ(opened->ws.closing.ClosingCostAmount, 750);
  EXPECT_DOUBLE_EQ(opened->ws.closing.CategoryTotal[2], 750 + 1500 + 950);
}

// The four list windows: rectangle, title, first label, total, and an item typed and counted.
TEST(ListWindows, LayoutAndTotals) {
  struct Case {
    int line;
    int frame_column;  // the frame's left edge; the interior starts one column right
    int frame_right;
    const char* title;
    const char* first_row;
    int total_row;  // screen row of the total label
    const char* total_text;
    int exit_row;
    double typed_total;  // after typing 10 into field 1 and Enter
    const char* cash;    // the cash at closing after leaving with Esc
  };
  const Case cases[] = {
      {3, 9, 78, "╔[ Prepaid Items Calculation ]═",
       "  Purchaser's Prorata Share of Prepaid Property Taxes:    1000.00   ", 19,
       "                        Total Estimated Prepaid Items:    1200.00   ", 21, 210,
       "   $9,710.00"},
      {4, 14, 78, "╔[ Escrow Calculation ]═",
       "  Dollar Value of Seller's Escrow (if Purchased):       0.00   ", 19,
       "                          Total Estimated Escrow:    1200.00   ", 21, 1210, "  $10,710.00"},
      {5, 22, 78, "╔[ Miscellaneous Calculation ]═",
       "             Personal Property Purchase:       0.00    ", 16,
       " Total Estimated Miscellaneous Expenses:       0.00    ", 18, 10, "  $10,710.00"},
      {6, 14, 78, "╔[ Credits Calculation ]═",
       "                           Earnest Money Deposit:     500.00   ", 19,
       "                         Total Estimated Credits:     500.00   ", 21, 10, "  $11,190.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto run = RunSession(Category(c.line));
    ASSERT_TRUE(run->exhausted);
    EXPECT_TRUE(StartsWith(run->Text(11, c.frame_column, c.frame_right), c.title));
    EXPECT_EQ(run->Text(13, c.frame_column + 1, c.frame_right - 1), c.first_row);
    EXPECT_EQ(run->Text(c.total_row, c.frame_column + 1, c.frame_right - 1), c.total_text);
    EXPECT_EQ(run->Text(c.exit_row, c.frame_column + 1, c.frame_column + 35),
              "                         Esc = Exit");
    auto typed = RunSession(Category(c.line) + "10\r");
    ASSERT_TRUE(typed->exhausted);
    EXPECT_DOUBLE_EQ(typed->ws.closing.CategoryTotal[c.line], c.typed_total);
    auto left = RunSession(Category(c.line) + "10{Esc}");
    ASSERT_TRUE(left->exhausted);
    EXPECT_EQ(left->Text(16, 33, 44), c.cash);
  }
}

TEST(ListWindows, FieldOrderWrapsAndShiftTabMovesOn) {
  // Prepaid items: Up on field 1 goes to field 5, Tab on field 5 to field 1, Shift-Tab moves
  // on to field 2, where 9 is typed and left with Esc.
  auto run = RunSession(Category(3) + "{Up}7\t{ShiftTab}9{Esc}");
  ASSERT_TRUE(run->exhausted);
  const ClosingCosts& c = run->ws.closing;
  EXPECT_DOUBLE_EQ(c.OtherPrepaidItems, 7);
  EXPECT_DOUBLE_EQ(c.HazardInsurancePremium, 9);
  EXPECT_DOUBLE_EQ(c.CategoryTotal[3], 1000 + 9 + 7);
  EXPECT_EQ(WorksheetRow(*run, 4), "             Prepaid Items:      1,016.00   ");
  EXPECT_EQ(HighlightedLine(*run), 3);  // back on the same line

  // Miscellaneous alternates between its two fields whatever the key.
  auto misc = RunSession(Category(5) + "{Up}1\r2{Up}3{Down}4\r");
  ASSERT_TRUE(misc->exhausted);
  EXPECT_DOUBLE_EQ(misc->ws.closing.OtherMiscellaneous, 3);
  EXPECT_DOUBLE_EQ(misc->ws.closing.PersonalPropertyPurchase, 4);
  EXPECT_DOUBLE_EQ(misc->ws.closing.CategoryTotal[5], 7);
}

}  // namespace
}  // namespace quill
