// Menu item 15, increased payments. Reference numbers: a loan of 100,000.00 at 10.500 % for 30
// years (payment 914.74, plain schedule 360 payments with 229,304.00 interest) worked through
// payment by payment with the interest rounded to the cent.
#include <gtest/gtest.h>

#include <string>

#include "loanmath/amortization.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 15 (Up twice from item 1); in the payment window the loan becomes 100,000.00.
const std::string kIncreased = OpenItem(15) + "100000\r{Esc}";

TEST(Increased, InputWindow) {
  auto run = RunSession(kIncreased);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(13, 9, 56).substr(0, 33), "╔[ Increased Payment Schedule ]");
  EXPECT_EQ(run->Text(14, 10, 55), Pad(" Enter Increased Payment Amount:    914.74", 46));
  EXPECT_EQ(run->Text(15, 10, 55), Pad("     Enter First Payment Number:    1", 46));
  EXPECT_EQ(run->Text(16, 10, 55), Pad("      Enter Last Payment Number:  360", 46));
  EXPECT_EQ(run->Text(17, 10, 55), Pad("      Esc to Continue.", 46));
  EXPECT_EQ(run->Attr(10, 14), 0x47);  // labels NormalColor on PopupBackground
  EXPECT_EQ(run->Attr(45, 14), 0x17);  // values NormalColor on WindowBackground
  EXPECT_EQ(run->Attr(16, 17), 0x4E);  // "Esc " in HeadingColor
  EXPECT_EQ(run->Attr(9, 13), 0x4F);   // frame WindowForeground on PopupBackground
  EXPECT_EQ(run->Text(1, 26, 53), " Increased Payment Schedule ");
}

// What each entry does to the schedule: every refused value beeps and keeps the old one.
TEST(Increased, Checks) {
  struct Case {
    const char* keys;  // typed in the input window, ending with Esc
    int bells;
    int paymentCount;
    double interestSaved;
  };
  const Case cases[] = {
      // The regular payment itself is refused, 1000 accepted: paid off after 239 payments.
      {"914.74\r\r\r1000{Esc}", 1, 239, 90614.35},
      // The first payment must be below the count, the last not above it.
      {"1000\r360\r361{Esc}", 2, 239, 90614.35},
      // 359 and 360 are accepted: only the last two payments change, saving 0.74.
      {"1000\r359\r360{Esc}", 0, 360, 0.74},
      // Leaving at once keeps the regular payment (refused as an increase): the plain schedule.
      {"{Esc}", 1, 360, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(std::string(kIncreased) + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    EXPECT_EQ(run->ws.tables.Last.size(), c.paymentCount);
    EXPECT_NEAR(run->ws.tables.Last.InterestSaved(), c.interestSaved, 1e-6);
  }
}

// A range out of order beeps after every field and keeps the window open on Esc, until one of
// the two numbers is changed.
TEST(Increased, RangeOutOfOrder) {
  const std::string keys = std::string(kIncreased) + "1000\r100\r50\r{Esc}";
  auto open = RunSession(keys);
  ASSERT_TRUE(open->exhausted);
  EXPECT_EQ(open->bells(), 2);  // after the last number and after the Esc
  EXPECT_EQ(open->Text(15, 10, 55), Pad("     Enter First Payment Number:  100", 46));
  EXPECT_EQ(open->Text(16, 10, 55), Pad("      Enter Last Payment Number:   50", 46));
  EXPECT_EQ(open->console.cursor().row, 15);  // Esc moved on to the first payment number

  auto run = RunSession(keys + "10{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 2);
  const Schedule& rows = run->ws.tables.Last;
  EXPECT_DOUBLE_EQ(rows[9].Payment, 914.74);
  EXPECT_DOUBLE_EQ(rows[10].Payment, 1000);
  EXPECT_DOUBLE_EQ(rows[50].Payment, 1000);
  EXPECT_DOUBLE_EQ(rows[51].Payment, 914.74);
  EXPECT_EQ(run->ws.tables.Last.size(), 307);
  EXPECT_NEAR(run->ws.tables.Last.InterestSaved(), 45576.76, 1e-6);
}

// A loan of 0 has a plain schedule without payments: the last payment number starts at 0,
// below the first, and no number can be accepted for either. Esc still beeps (for the regular
// payment refused as an increase and for the range) but closes the window, on an empty
// schedule.
TEST(Increased, EscClosesTheWindowOverAScheduleWithoutPayments) {
  auto run = RunSession(OpenItem(15) + "0\r{Esc}{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 2);
  EXPECT_EQ(run->ws.tables.Last.size(), 0);
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:          $0.00        Interest Saved:          $0.00"));
  for (int row = 11; row <= 22; ++row) {
    EXPECT_EQ(run->Row(row), Pad("")) << row;  // no window left, no payment lines
  }
}

// 1000.00 for payments 1 to 360: the loan is paid off with payment 239, whose amount follows
// the final-payment rule; the term shows the shorter schedule in whole years.
TEST(Increased, ShorterSchedule) {
  auto run = RunSession(std::string(kIncreased) + "1000{Esc}{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:    $100,000.00        Term of Loan:   19 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Monthly Payments:        $914.74        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $138,689.65        Interest Saved:     $90,614.35"));
  // PgUp from the first page shows the last twelve payments, 228 to 239.
  EXPECT_EQ(run->Text(11, 3, 6), " 228");
  EXPECT_EQ(run->Row(22),
            Pad("   239      689.65       5.98     683.67        138,689.65              0.00"));
  EXPECT_TRUE(run->ws.tables.ScheduleBuilt);
  EXPECT_FALSE(run->ws.tables.ScheduleModified);  // set when the screen is left
}

TEST(Increased, LeavingAtOnceGivesThePlainSchedule) {
  auto run = RunSession(OpenItem(15) + "{Esc}{Esc}");
  ASSERT_TRUE(run->exhausted);
  FixedLoan loan{95000, 10.5, 30, 12, 360, 0, 869.01};
  const Schedule plain = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
  ASSERT_EQ(run->ws.tables.Last.size(), 360);
  for (int n = 1; n <= 360; ++n) {
    EXPECT_EQ(run->ws.tables.Last[n].Payment, plain[n].Payment) << n;
    EXPECT_EQ(run->ws.tables.Last[n].Balance, plain[n].Balance) << n;
  }
  EXPECT_EQ(run->Text(8, 45, 74), "Interest Saved:          $0.00");
}

// The second visit starts again from the plain schedule, with the window's starting values.
TEST(Increased, SecondVisitStartsAgain) {
  auto run = RunSession(OpenItem(15) + "{Esc}1000\r5\r100{Esc}{Esc}" + OpenItem(15, 15) + "{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->ws.tables.ScheduleModified);
  EXPECT_EQ(run->ws.tables.Last.size(), 360);
  EXPECT_EQ(run->Text(14, 43, 51), "   869.01");
  EXPECT_EQ(run->Text(15, 43, 46), "   1");
  EXPECT_EQ(run->Text(16, 43, 46), " 360");
}

}  // namespace
}  // namespace quill
