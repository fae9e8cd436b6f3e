// Figures wider than their column: shown without separators where that fits, else as # across
// the column; never cut by a window's edge, never over a neighbour or a label.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace quill {
namespace {

// Item 2, Enter: the down-payment window. A new loan of 1,337,723.58 on a price of 100,000
// leaves a down payment of -1,237,723.58: eleven characters with no separators.
const std::string kLoanAbovePrice = OpenItem(2) + "\r{Down}{Down}1337723.58\r";

TEST(ColumnFit, AFigureTooWideForItsSeparatorsGoesWithoutThem) {
  auto worksheet = RunSession(kLoanAbovePrice + "{Esc}");
  ASSERT_TRUE(worksheet->exhausted);
  // The worksheet's column holds it whole (it showed "-1,237,723.5", cut by the frame).
  EXPECT_EQ(worksheet->Text(9, 4, 46), "              Down Payment:   -1237723.58  ");
  EXPECT_EQ(worksheet->Text(16, 4, 46), "      Est. Cash at Closing:  $-1194741.87  ");
}

TEST(ColumnFit, AFigureTooWideEvenSoIsHashesAcrossItsColumn) {
  auto window = RunSession(kLoanAbovePrice);
  ASSERT_TRUE(window->exhausted);
  // The 10-character down-payment field cannot hold 11 characters.
  EXPECT_EQ(window->Text(15, 25, 60), "  5  % Cash Down Payment: ##########");
}

TEST(ColumnFit, AComputedPercentageNeverOverwritesItsLabel) {
  // Item 2, the financing window: a loan discount of 285,000.00 on the loan of 95,000 is
  // 300.0 %, five characters in a field of four (it showed "Loan Discount 300.0% of Loan").
  auto run = RunSession(OpenItem(2) + "{Down}\r{Down}{Down}{Down}285000\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(14, 34, 77), "Loan Discount #### % of Loan:  285000.00    ");
}

TEST(ColumnFit, ScheduleInterestStaysInItsColumn) {
  // Item 8 for 9,999,999 at 13 %: the first interest, 108,333.32, is wider than its column
  // with its separators (it ran into the principal column's gap).
  auto run = RunSession(OpenItem(8) + "9999999\r13\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Row(11).substr(0, 46), "     1  110,619.95  108333.32   2,286.63      ");
}

}  // namespace
}  // namespace quill
