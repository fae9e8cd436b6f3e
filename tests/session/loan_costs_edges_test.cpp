// The loan-costs window at its edges: a loan whose payment never pays it off shows no figure of
// its schedule and says why; prepaid charges that leave nothing financed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/session.h"

namespace quill {
namespace {

// The interior is columns 3 to 78 and rows 4 to 22: window row r is screen row r + 3.
std::string WindowRow(const SessionRun& run, int row) { return run.Text(row + 3, 3, 78); }

// Item 8 with 19,660.77 at 20 % for 85 years: the payment of 327.68 is the first month's
// interest exactly. Before, the window showed a payment of 0.00, a total of payments of 0.00 and
// a finance charge of -18,317.55.
const std::string kNeverPaidOff = OpenItem(8) + "19660.77{Enter}20{Enter}85{Enter}{Esc}{Esc}{F2}";

TEST(LoanCosts, NeverPaidOffShowsNoScheduleFigures) {
  auto run = RunSession(kNeverPaidOff);
  ASSERT_TRUE(run->exhausted);
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {4, " Prepaid Finance Charges:     1343.22    Principal & Interest:"},
      {7, "                                           Mortgage Insurance:"},
      {9, "        Amount Financed:    18,317.55           Total Payment:"},
      {10, "         Finance Charge:"},
      {11, "      Total of Payments:                       PMI to Payment:"},
      {12, "                    APR:                 PMI Cancelable after:"},
      {13, "                                                    Total PMI:"},
      {15, "             Loan 2 APR:       10.309 %    Break-even Payment:"},
      {16, " Payment does not cover the interest: never paid off"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(WindowRow(*run, r.row), Pad(r.text, 76));
  }
}

// Back on the menu, the same loan for 30 years pays off (328.54 a month): the message line is
// clear again.
TEST(LoanCosts, MessageGoesWhenTheLoanPaysOff) {
  auto run =
      RunSession(kNeverPaidOff + "{Esc}" + OpenItem(4, 8) + "{Down}{Down}30{Enter}{Esc}{F2}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(WindowRow(*run, 4),
            Pad(" Prepaid Finance Charges:     1343.22    Principal & Interest:       328.54", 76));
  EXPECT_EQ(WindowRow(*run, 16), Pad("", 76));
}

// 30 years of 52 payments a year from the configuration: 1,560 payments, past the 1,024 rows a
// schedule of the screens holds. Before, the window showed the first 1,024 payments as the whole
// loan: "Total of Payments: 205,260.80" and "APR: 9.600 %" (the loan's APR is 10.877 %).
TEST(LoanCosts, BeyondTheRowLimitShowsNoScheduleFigures) {
  std::ifstream example(QUILL_EXAMPLE_CONFIG);
  std::stringstream text;
  text << example.rdbuf();
  std::string config = text.str();
  const std::string term = "30 12 360 8";
  ASSERT_NE(config.find(term), std::string::npos);
  config.replace(config.find(term), term.size(), "30 52 1024 8");
  SessionOptions options;
  options.config = config;
  auto run = RunSession("{F2}", options);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(WindowRow(*run, 11),
            Pad("      Total of Payments:                       PMI to Payment:", 76));
  EXPECT_EQ(WindowRow(*run, 12),
            Pad("                    APR:                 PMI Cancelable after:", 76));
  EXPECT_EQ(WindowRow(*run, 15),
            Pad("             Loan 2 APR:                   Break-even Payment:", 76));
  EXPECT_EQ(WindowRow(*run, 16), Pad(" ERROR - Max 1024 Payments", 76));
}

// Prepaid charges of the whole loan would leave nothing financed: refused with the bell, the
// value kept. Before, 99,999,999 showed "Amount Financed: -99904999.00" and "APR: none %".
TEST(LoanCosts, PrepaidChargesOfTheWholeLoanAreRefused) {
  auto run = RunSession("{F2}95000{Enter}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(WindowRow(*run, 19), Pad(" Below the loan amount only", 76));
  EXPECT_EQ(WindowRow(*run, 4).substr(0, 37), " Prepaid Finance Charges:     2850.00");
  EXPECT_EQ(WindowRow(*run, 9).substr(0, 37), "        Amount Financed:    92,150.00");
}

// 94,500 prepaid leaves loan 2 (3 points, 2,850.00, besides the same 92,600.00 of other charges)
// nothing financed: its APR is "none", with no "%" left over from the rate shown before.
TEST(LoanCosts, NoAprLeavesNoPercentSignBehind) {
  auto run = RunSession("{F2}94500{Enter}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 0);
  EXPECT_EQ(WindowRow(*run, 15).substr(0, 40), "             Loan 2 APR:         none   ");
}

}  // namespace
}  // namespace quill
