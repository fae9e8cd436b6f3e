// What every input window does with the value an edit ends with: a field passed without a
// change stores and recomputes nothing, a refused value gives way to the stored one, a value too
// wide for its field is refused, and a message leaves nothing of the text it replaces.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace quill {
namespace {

// Yearly rates that climb by 0.1 a year never land exactly on the three decimals their field
// shows (7.1999... for 7.200); paging through the years passes each rate field unchanged.
TEST(FieldValues, RatesPassedUnchangedOnTheAdjustableRateScreenAreNoChange) {
  auto run = PrepareSession(OpenItem(10) + Repeat("{PgDn}", 12));
  run->ws.arm.ArmMaxIncrease = 0.1;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 0);
  EXPECT_EQ(run->Text(6, 10, 11), "13");
  EXPECT_NE(run->ws.tables.Last.ArmYear(3).Rate, 7.2);  // kept as seeded, not rounded to the field
  EXPECT_NEAR(run->ws.tables.Last.ArmYear(3).Rate, 7.2, 1e-9);
}

// Typing the new loan moves the down payment; passing the percentage afterwards (Esc on it)
// leaves both as they are.
TEST(FieldValues, PassingTheDownPaymentPercentageKeepsALoanTypedDirectly) {
  auto run = RunSession(OpenItem(2) + "\r\r\r90000\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.loan.LoanAmount, 90000);
  EXPECT_DOUBLE_EQ(run->ws.closing.CategoryTotal[1], 10000);
  EXPECT_DOUBLE_EQ(run->ws.closing.DownPaymentFraction, 0.05);
  EXPECT_EQ(run->Text(9, 5, 47), "             Down Payment:     10,000.00   ");
}

// A closing-cost amount typed directly sets its percentage of the loan (2.105... shown as 2.1);
// passing the percentage afterwards leaves the typed amount as it is.
TEST(FieldValues, PassingAFeePercentageKeepsTheAmountTypedDirectly) {
  auto run = RunSession(OpenItem(2) + "{Down}\r\r2000{Up}{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.closing.ClosingCostAmount, 2000);
  EXPECT_NEAR(run->ws.closing.ClosingCostPercent, 2000.0 * 100 / 95000, 1e-12);
}

// Day 31 is refused: the field shows the stored day again, as the printout would use it.
TEST(FieldValues, ARefusedValueGivesWayToTheStoredOne) {
  auto run = RunSession(OpenItem(11) + "1231");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(run->ws.dates.FirstPaymentMonth, 12);
  EXPECT_EQ(run->ws.dates.FirstPaymentDay, 1);
  EXPECT_EQ(run->Text(14, 20, 60), " Enter First Payment Date: 12-01-1992    ");
  EXPECT_EQ(run->Attr(51, 14), 0x1E);  // the day in its field colours
}

// The loan amount's field is 10 wide with 2 decimals: 9,999,999.99 is the largest it shows.
TEST(FieldValues, AValueWiderThanItsFieldIsRefused) {
  struct Case {
    const char* typed;
    int bells;
    double loan;
    const char* shown;  // the field, window row 2 from column 20
  };
  const Case cases[] = {
      {"9999999999\r", 1, 95000, "  95000.00  "},
      {"12345678\r", 1, 95000, "  95000.00  "},
      {"9999999.99", 0, 9999999.99, "9999999.99  "},
      {"-999999.9\r", 0, -999999.9, "-999999.90  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto run = RunSession(OpenItem(4) + c.typed);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    EXPECT_DOUBLE_EQ(run->ws.loan.LoanAmount, c.loan);
    EXPECT_EQ(run->Text(10, 44, 55), c.shown);
    EXPECT_EQ(run->Text(11, 25, 55), std::string(31, ' '));  // nothing ran onto the next row
  }
}

// The adjustable-rate screen's payment field is 9 wide with 2 decimals.
TEST(FieldValues, APaymentWiderThanItsFieldIsRefusedOnTheAdjustableRateScreen) {
  auto run = RunSession(OpenItem(10) + "\r999999999");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_DOUBLE_EQ(run->ws.tables.Last.ArmYear(1).Payment, 632.04);
  EXPECT_EQ(run->Text(6, 63, 80), "   632.04         ");
}

// A message or key line written over a longer one blanks the rest of its row in the window.
TEST(FieldValues, MessagesLeaveNothingOfTheTextTheyReplace) {
  struct Case {
    const char* name;
    std::string keys;
    int row, first, last;  // the message row inside the window
    const char* text;
  };
  const Case cases[] = {
      // A refused rate in the schedule's payment window, then the next field's key line.
      {"key line over a refusal", OpenItem(8) + "\r-1\r\r", 18, 25, 55,
       "  Esc to Continue.             "},
      {"refused count over the key line", OpenItem(6) + "{Up}{Up}12\r", 20, 25, 55,
       " Min 13 payments               "},
      {"refused term over the key line", OpenItem(7) + "\r86\r", 18, 25, 55,
       "  Max 1024 payments            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->Text(c.row, c.first, c.last), c.text);
  }
}

}  // namespace
}  // namespace quill
