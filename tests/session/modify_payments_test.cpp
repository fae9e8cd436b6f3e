// Menu item 13, modifying individual payments: the payment column edited in place, the
// fixed-rate and adjustable-rate recomputes, Interest Saved, the cursor and paging rules, the
// printout and the flags left behind. Reference numbers, amortized payment by payment with the
// interest rounded to the cent:
// - fixed rate: 100,000.00 at 10.500 % for 30 years, payment 914.74, 360 payments, 229,304.00
//   interest;
// - adjustable rate: 95,000.00 over 30 years at 6 % the first year, 2 points more a year up to
//   11 %, each year's payment the level payment of its balance over the remaining term,
//   219,363.20 interest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// The default configuration with no down payment (a loan of 100,000.00) and an adjustable-rate
// loan of 6 %, 2 points a year, cap 11 %.
SessionOptions Loan100k() {
  SessionOptions options;
  options.config =
      "7 14 11 12\n0 4 1 15\n7\n0.28 0.36 3500 250\n1000 350\nA\nB\n100000 0\n10.5 9.5 8.5\n"
      "6 2 11\n0 1 2 3 950\n0 0 1000 200\n0 0 0 1000\n200 0 0 500\n0 0 0 1000\n0 0 0 0 0\n"
      "30 12 360 8\n";
  return options;
}

SessionOptions Arm95k() {
  SessionOptions options = Loan100k();
  options.config->replace(options.config->find("100000 0\n"), 9, "100000 0.05\n");
  return options;
}

// Item 13 from the menu (Up from item 1); with no schedule yet the payment window comes first
// and Esc leaves it.
const std::string kModify = OpenItem(13) + "{Esc}";
// Item 10 (the adjustable-rate schedule) left at once, then item 13 from there.
const std::string kArmThenModify = OpenItem(10) + "{Esc}" + OpenItem(13, 10);

std::string Down(int n) { return Repeat("{Down}", n); }

TEST(ModifyPayments, ScreenOverThePlainScheduleBuiltFirst) {
  auto run = RunSession(kModify, Loan100k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_TRUE(ws.tables.ScheduleBuilt);
  EXPECT_TRUE(ws.tables.ModifyMode);
  EXPECT_EQ(ws.tables.Last.size(), 360);
  EXPECT_EQ(run->Text(1, 28, 52), "Modified Payment Schedule");
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:    $100,000.00        Term of Loan:   30 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Monthly Payments:        $914.74        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $229,304.00        Interest Saved:          $0.00"));
  EXPECT_EQ(run->Row(11),
            Pad("     1      914.74     875.00      39.74            875.00         99,960.26"));
  // The whole row: the keys stay inside the box, whose right edge is column 79.
  EXPECT_EQ(run->Text(24, 1, 80),
            "│ F1 = Print  F2 = Chart  ↑ ↓ = Pick Payment  PgDn PgUp = Page   Esc = Main   │ ");
  EXPECT_EQ(run->Attr(3, 24), 0x0C);   // "F1" in KeyColor
  EXPECT_EQ(run->Attr(5, 24), 0x07);   // its meaning in NormalColor
  EXPECT_EQ(run->Attr(15, 24), 0x0C);  // the arrows
  EXPECT_EQ(run->Attr(10, 11), 0x17);  // the payment being edited
  EXPECT_EQ(run->Attr(18, 11), 0x17);
  EXPECT_EQ(run->Attr(21, 11), 0x0E);  // the rest of the line in HeadingColor
  EXPECT_EQ(run->Attr(45, 8), 0x0C);
  EXPECT_EQ(run->console.cursor().row, 11);
}

TEST(ModifyPayments, RaisingPaymentOneByAnExtra5000) {
  auto run = RunSession(std::string(kModify) + "5914.74\r", Loan100k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  // The balance after it is lower by exactly the extra amount: 99,960.26 - 5,000.
  EXPECT_NEAR(ws.tables.Last[1].Balance, 94960.26, 1e-9);
  EXPECT_EQ(ws.tables.Last[2].Payment, 914.74);
  EXPECT_EQ(ws.tables.Last.size(), 276);
  EXPECT_EQ(run->Text(4, 59, 62), "  23");  // the term the schedule now runs
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $156,836.37        Interest Saved:     $72,467.63"));
  EXPECT_EQ(run->Text(11, 10, 18), "  5914.74");  // plain, without separators
  EXPECT_EQ(run->console.cursor().row, 11);       // Enter keeps the cursor on the payment
  EXPECT_EQ(run->bells(), 0);
}

TEST(ModifyPayments, AnEarlierRaiseKeepsTheLaterOne) {
  // Payment 13 raised to 3,000.00, then payment 5 to 2,000.00.
  auto run =
      RunSession(std::string(kModify) + "{PgDn}3000\r{PgUp}" + Down(4) + "2000\r", Loan100k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_EQ(ws.tables.Last[5].Payment, 2000);
  EXPECT_EQ(ws.tables.Last[6].Payment, 914.74);
  EXPECT_EQ(ws.tables.Last[13].Payment, 3000);
  EXPECT_EQ(ws.tables.Last[14].Payment, 914.74);
  EXPECT_EQ(ws.tables.Last.size(), 304);
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $180,614.50        Interest Saved:     $48,689.50"));
  EXPECT_EQ(run->Text(15, 10, 18), "  2000.00");
  EXPECT_EQ(run->console.cursor().row, 15);
}

TEST(ModifyPayments, AnEqualOrLowerPaymentIsIgnoredSilently) {
  for (const char* typed : {"914.74", "900", "0", "-5000"}) {
    SCOPED_TRACE(typed);
    auto run = RunSession(std::string(kModify) + typed + "\r", Loan100k());
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), 0);
    EXPECT_EQ(run->ws.tables.Last.size(), 360);
    EXPECT_EQ(run->ws.tables.Last[1].Payment, 914.74);
    EXPECT_EQ(run->Row(8),
              Pad(" Total Interest Paid:    $229,304.00        Interest Saved:          $0.00"));
    EXPECT_EQ(run->Text(11, 10, 18), "   914.74");  // redrawn as it was
  }
}

// Enter on a payment left as it is, or on one typed lower, leaves the screen as it was; moving
// on after a lower amount leaves that line as the page shows it.
TEST(ModifyPayments, AKeyThatChangesNothingLeavesTheScreenAsItWas) {
  auto before = RunSession(kModify, Loan100k());
  for (const char* typed : {"\r", "900\r", "\r\r"}) {
    SCOPED_TRACE(typed);
    auto run = RunSession(std::string(kModify) + typed, Loan100k());
    ASSERT_TRUE(run->exhausted);
    EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
    EXPECT_EQ(run->console.cursor().row, before->console.cursor().row);
  }
  auto down = RunSession(std::string(kModify) + "{Down}", Loan100k());
  auto lowerThenDown = RunSession(std::string(kModify) + "900{Down}", Loan100k());
  ASSERT_TRUE(lowerThenDown->exhausted);
  EXPECT_TRUE(lowerThenDown->console.image() == down->console.image())
      << lowerThenDown->console.Dump();
  EXPECT_EQ(lowerThenDown->Attr(10, 11), down->Attr(3, 11));  // the page's own colours
}

TEST(ModifyPayments, PayingOffOnTheLastPage) {
  // PgUp from the first page shows 349 to 360; payment 355 raised past the balance becomes the
  // final payment, balance plus interest.
  const std::string payOff = std::string(kModify) + "{PgUp}" + Down(6) + "99999\r";
  auto run = RunSession(payOff, Loan100k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_EQ(ws.tables.Last.size(), 355);
  EXPECT_EQ(run->Text(17, 3, 18), " 355     5368.49");
  EXPECT_EQ(run->Text(17, 63, 76), "          0.00");
  EXPECT_EQ(run->Text(18, 3, 78), std::string(76, ' '));
  EXPECT_EQ(run->Text(4, 59, 62), "  29");
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $229,186.45        Interest Saved:        $117.55"));

  struct Case {
    const char* keys;
    int cursorRow;
  };
  const Case cases[] = {
      {"{Down}", 11},      // past the last payment: back to the first line of the page
      {"{Up}", 16},        // Up moves one line up
      {"{Down}{Up}", 22},  // Up on the first line: line 12, which holds no payment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto moved = RunSession(payOff + c.keys, Loan100k());
    ASSERT_TRUE(moved->exhausted);
    EXPECT_EQ(moved->console.cursor().row, c.cursorRow);
  }
  // A line without a payment is an empty field, and what is typed there changes nothing.
  auto empty = RunSession(payOff + "{Down}{Up}", Loan100k());
  EXPECT_EQ(empty->Text(22, 10, 18), std::string(9, ' '));
  EXPECT_EQ(empty->Attr(10, 22), 0x17);
  auto typed = RunSession(payOff + "{Down}{Up}5000\r", Loan100k());
  ASSERT_TRUE(typed->exhausted);
  EXPECT_EQ(typed->ws.tables.Last.size(), 355);
  EXPECT_EQ(typed->ws.tables.Last[355].Payment, empty->ws.tables.Last[355].Payment);
  EXPECT_EQ(typed->ws.tables.Last.TotalInterest(), empty->ws.tables.Last.TotalInterest());
  EXPECT_EQ(typed->bells(), 0);
  EXPECT_EQ(typed->Text(22, 3, 78), std::string(76, ' '));
}

TEST(ModifyPayments, PagingKeepsTheCursorLine) {
  auto run = RunSession(std::string(kModify) + Down(3) + "{PgDn}{PgDn}", Loan100k());
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(11, 3, 6), "  25");
  EXPECT_EQ(run->console.cursor().row, 14);
  auto wrapped = RunSession(std::string(kModify) + "{PgUp}{PgDn}", Loan100k());
  EXPECT_EQ(wrapped->Text(11, 3, 6), "   1");
}

TEST(ModifyPayments, AdjustableRateRaiseInYear3) {
  auto run =
      RunSession(std::string(kArmThenModify) + "{PgDn}{PgDn}" + Down(5) + "3000\r", Arm95k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_TRUE(ws.tables.Last.IsArm());
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:   30 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("  Interest:  6.000 % First Year,  2.000 %/Year Maximum Increase, 11.000 % Cap"));
  EXPECT_EQ(run->Attr(3, 6), 0x0C);
  EXPECT_EQ(run->Attr(16, 6), 0x0E);
  // Payment 30 pays 3,000.00, the rest of year 3 the year's 825.61, and year 4 is recomputed
  // from the lower balance (870.78 instead of 892.88).
  EXPECT_EQ(ws.tables.Last[30].Payment, 3000);
  for (int n = 31; n <= 36; ++n) {
    EXPECT_EQ(ws.tables.Last[n].Payment, 825.61) << n;
  }
  EXPECT_EQ(ws.tables.Last.ArmYear(4).Payment, 870.78);
  EXPECT_EQ(ws.tables.Last[37].Payment, 870.78);
  EXPECT_EQ(ws.tables.Last.size(), 360);
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $214,377.22        Interest Saved:      $4,985.98"));
}

TEST(ModifyPayments, AdjustableRateRaisesInTheFirstAndLastYears) {
  // Payment 5 raised, then payment 3: payment 5 returns to the year's payment.
  auto first = RunSession(std::string(kArmThenModify) + Down(4) + "2000\r{Up}{Up}1500\r", Arm95k());
  ASSERT_TRUE(first->exhausted);
  EXPECT_EQ(first->ws.tables.Last[3].Payment, 1500);
  EXPECT_EQ(first->ws.tables.Last[5].Payment, 569.58);
  EXPECT_EQ(first->ws.tables.Last.ArmYear(2).Payment, 687.12);
  EXPECT_EQ(first->Row(8),
            Pad(" Total Interest Paid:    $217,104.40        Interest Saved:      $2,258.80"));

  // In the last year only the rest of that year is recomputed; both totals follow.
  auto last = RunSession(std::string(kArmThenModify) + "{PgUp}" + Down(2) + "5000\r", Arm95k());
  ASSERT_TRUE(last->exhausted);
  EXPECT_EQ(last->ws.tables.Last[351].Payment, 5000);
  EXPECT_EQ(last->ws.tables.Last[352].Payment, 892.86);
  EXPECT_EQ(last->ws.tables.Last.size(), 360);
  EXPECT_EQ(last->Row(8),
            Pad(" Total Interest Paid:    $219,091.10        Interest Saved:        $272.10"));
}

// The savings payoff of the adjustable-rate schedule (300.00 a payment at 8.5 %) ends it with
// payment 155, so PgUp from the first page shows payments 144 to 155: a page that starts with
// the last payment of year 12 and runs into year 13. Payment 144 typed as 2,000.00 is raised in
// year 12, the year that holds it, at that year's rate; year 13 and on are recomputed from the
// lower balance (881.08 instead of 892.87) and the schedule has its 360 rows again.
TEST(ModifyPayments, AdjustableRateRaiseOnAPageThatDoesNotStartAYear) {
  const std::string savings = OpenItem(10) + "{Esc}" + OpenItem(16, 10) + "300{Esc}{Esc}";
  auto page = RunSession(savings + OpenItem(13, 16) + "{PgUp}", Arm95k());
  ASSERT_TRUE(page->exhausted);
  ASSERT_EQ(page->ws.tables.Last.size(), 155);
  EXPECT_EQ(page->Text(11, 3, 6), " 144");
  EXPECT_EQ(page->ws.tables.Last.ArmYear(13).Payment, 892.87);

  auto run = RunSession(savings + OpenItem(13, 16) + "{PgUp}2000\r", Arm95k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_EQ(run->Row(11),
            Pad("   144     2000.00     769.60   1,230.40        110,337.66         82,726.33"));
  EXPECT_EQ(run->Row(12),
            Pad("   145      881.08     758.32     122.76        111,095.98         82,603.57"));
  EXPECT_EQ(ws.tables.Last.ArmYear(13).Payment, 881.08);
  EXPECT_EQ(ws.tables.Last.size(), 360);
  EXPECT_NEAR(ws.tables.Last.TotalInterest(), 217923.25, 1e-6);
}

TEST(ModifyPayments, PrintsTheModifiedHeader) {
  struct Case {
    const char* name;
    std::string keys;
    SessionOptions options;
    std::vector<std::string> afterPageHeader;  // lines 6 to 10 of every page
    std::size_t pages;                         // with the empty rest after the last form feed
  };
  const Case cases[] = {
      {"fixed rate",
       std::string(kModify) + "5914.74\r{F1}x",
       Loan100k(),
       {"     Monthly Payments:       $914.74         Yearly Interest: 10.500 %", " ",
        "  Total Interest Paid:    $156,836.37         Interest Saved:     $72,467.63", " ",
        "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance"},
       7},  // 276 payments, 49 a page
      {"adjustable rate",
       std::string(kArmThenModify) + "{PgDn}{PgDn}" + Down(5) + "3000\r{F1}x",
       Arm95k(),
       {"  Interest:  6.000 % First Year,  2.000 %/Year Maximum Increase, 11.000 % Cap", " ",
        "  Total Interest Paid:    $214,377.22         Interest Saved:      $4,985.98", " ",
        "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance"},
       9},  // 360 payments
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(c.keys, c.options);
    ASSERT_TRUE(run->exhausted);
    const auto pages = PrintedPages(run->printer.bytes());
    ASSERT_EQ(pages.size(), c.pages);
    ASSERT_EQ(pages[0].size(), 59u);  // 10 header lines and 49 payments
    EXPECT_EQ(pages[0][0],
              "Date: 03/05/1992             Modified Payment Schedule                   Page 1");
    for (std::size_t i = 0; i < c.afterPageHeader.size(); ++i) {
      EXPECT_EQ(pages[0][5 + i], c.afterPageHeader[i]) << "line " << i + 6;
    }
    EXPECT_EQ(pages[1][0].substr(73), "Page 2");
  }
}

TEST(ModifyPayments, LeavesTheModifiedScheduleCurrent) {
  // Esc, then the item again: the schedule is used as it stands and Interest Saved starts
  // afresh from it.
  auto run = RunSession(std::string(kModify) + "5914.74{Esc}", Loan100k());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_TRUE(ws.tables.ScheduleModified);
  EXPECT_FALSE(ws.tables.ModifyMode);
  EXPECT_TRUE(ws.tables.ScheduleBuilt);
  EXPECT_EQ(ws.tables.Last.size(), 276);  // the value left with Esc is applied too
  EXPECT_FALSE(run->ended);
  EXPECT_EQ(run->Text(9, 43, 68), " Interest Paid in Tax Year");  // the main screen

  auto again = RunSession(std::string(kModify) + "5914.74{Esc}\r", Loan100k());
  ASSERT_TRUE(again->exhausted);
  EXPECT_EQ(again->Row(8),
            Pad(" Total Interest Paid:    $156,836.37        Interest Saved:          $0.00"));
  EXPECT_EQ(again->Text(11, 10, 18), "  5914.74");
}

}  // namespace
}  // namespace quill
