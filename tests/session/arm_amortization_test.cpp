// Menu item 10, adjustable-rate amortization: seeding the yearly rates, the first build, editing
// a year's rate (with its refusals) and payment, paging by year, printing, and what the screen
// leaves for the menu. Reference numbers: 95,000.00 over 30 years at 6 % the first year, at
// most 2 points more a year, capped at 11 %, amortized year by year with each year's payment
// the level payment of the balance over the remaining term (raised to the next cent) and the
// interest rounded to the cent at every payment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// The default configuration with the adjustable-rate line and the term line given.
std::string Config(const std::string& armLine = "6 2 11",
                   const std::string& termLine = "30 12 360 8") {
  return "7 14 11 12\n0 4 1 15\n7\n0.28 0.36 3500 250\n1000 350\nA\nB\n100000 0.05\n"
         "10.5 9.5 8.5\n" +
         armLine + "\n0 1 2 3 950\n0 0 1000 200\n0 0 0 1000\n200 0 0 500\n0 0 0 1000\n0 0 0 0 0\n" +
         termLine + "\n";
}

SessionOptions Arm(const std::string& armLine = "6 2 11",
                   const std::string& termLine = "30 12 360 8") {
  SessionOptions options;
  options.config = Config(armLine, termLine);
  return options;
}

const std::string kArm = OpenItem(10);

// From year 1's rate field to the rate field of `year`.
std::string ToYear(int year) { return Repeat("{PgDn}", year - 1); }

std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::vector<double> Rates(const SessionRun& run, int years) {
  std::vector<double> rates;
  for (int y = 1; y <= years; ++y) {
    rates.push_back(run.ws.tables.Last.ArmYear(y).Rate);
  }
  return rates;
}

TEST(ArmAmortization, FirstBuildAndItsScreen) {
  auto run = RunSession(kArm, Arm());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_TRUE(ws.tables.ScheduleBuilt);
  EXPECT_TRUE(ws.tables.Last.IsArm());
  EXPECT_EQ(ws.loan.PaymentCount, 360);
  EXPECT_EQ(ws.tables.Last.ArmYear(1).Payment, 569.58);  // recomputed, not the start-up payment
  EXPECT_EQ(run->Text(1, 26, 53), "Adjustable Rate Amortization");
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:   $95,000.00          Term of Loan:   30 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Year  1 Interest:   6.000 %             Monthly Payments:    569.58"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:  $219,363.20          Total Payout:  $314,363.20"));
  EXPECT_EQ(run->Row(10),
            Pad(" Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance"));
  EXPECT_EQ(run->Row(11),
            Pad("     1      569.58     475.00      94.58            475.00         94,905.42"));
  EXPECT_EQ(run->Text(22, 3, 6), "  12");
  EXPECT_EQ(run->Text(24, 3, 76),
            Pad("F1 = Print  F2 = Chart  PgDn PgUp = Next/Prev 12 Payments   Esc = Main Menu", 74));
  EXPECT_EQ(run->Attr(5, 6), 0x0C);   // label in KeyColor
  EXPECT_EQ(run->Attr(11, 6), 0x0E);  // the year in HeadingColor
  EXPECT_EQ(run->Attr(24, 6), 0x17);  // the rate and the payment in the editing colours
  EXPECT_EQ(run->Attr(71, 6), 0x17);
  EXPECT_EQ(run->Attr(31, 6), 0x0C);
  EXPECT_EQ(run->Attr(30, 8), 0x0E);
  EXPECT_EQ(run->console.cursor().row, 6);  // editing the rate
  EXPECT_EQ(run->console.cursor().column, 24);
}

// Years 1 to 4 rise by the increase, later years stay at the cap; PgDn and PgUp step by year
// and wrap at both ends.
TEST(ArmAmortization, SeededRatesAndPagingByYear) {
  struct Case {
    const char* keys;
    const char* row6;  // columns 5 to 31: the year and its rate
    const char* firstPayment;
  };
  const Case cases[] = {
      {"", "Year  1 Interest:   6.000 %", "   1"},
      {"{PgDn}", "Year  2 Interest:   8.000 %", "  13"},
      {"{PgDn}{PgDn}", "Year  3 Interest:  10.000 %", "  25"},
      {"{PgDn}{PgDn}{PgDn}", "Year  4 Interest:  11.000 %", "  37"},
      {"{PgDn}{PgDn}{PgDn}{PgDn}", "Year  5 Interest:  11.000 %", "  49"},
      {"{PgUp}", "Year 30 Interest:  11.000 %", " 349"},
      {"{PgUp}{PgDn}", "Year  1 Interest:   6.000 %", "   1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(std::string(kArm) + c.keys, Arm());
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->Text(6, 5, 31), c.row6);
    EXPECT_EQ(run->Text(11, 3, 6), c.firstPayment);
    EXPECT_EQ(run->console.cursor().column, 24);  // PgUp and PgDn keep the rate field
  }
  auto run = RunSession(kArm, Arm());
  EXPECT_EQ(Rates(*run, 6), (std::vector<double>{6, 8, 10, 11, 11, 11}));
  // The last year's page: payment 349, paid off exactly with payment 360.
  auto last = RunSession(std::string(kArm) + "{PgUp}", Arm());
  EXPECT_EQ(last->Text(6, 63, 71), "   892.86");
  EXPECT_EQ(last->Text(22, 3, 78),
            " 360      892.78       8.11     884.67        219,363.20              0.00  ");
}

TEST(ArmAmortization, EditingAYearsRate) {
  struct Case {
    int year;
    const char* typed;
    int bells;
    std::vector<double> rates;  // years 1 to 6 afterwards
    const char* totalInterest;  // row 8, columns 23 to 34
  };
  const std::vector<double> seeded = {6, 8, 10, 11, 11, 11};
  const Case cases[] = {
      {4, "11.5", 1, seeded, " $219,363.20"},  // above the cap
      {3, "11", 1, seeded, " $219,363.20"},    // equal to the cap is refused too
      {3, "10.5", 1, seeded, " $219,363.20"},  // 2.5 above year 2: more than the increase
      {4, "11", 0, seeded, " $219,363.20"},    // the rate it has: nothing happens
      {4, "10.5", 0, {6, 8, 10, 10.5, 11, 11}, " $218,783.76"},
      // Later years are lowered where they rise too fast, never raised: year 4 stays at 11.
      {2, "7", 0, {6, 7, 9, 11, 11, 11}, " $216,817.85"},
      {1, "2", 0, {2, 4, 6, 8, 10, 11}, " $197,523.88"},
      {1, "0", 0, {0, 2, 4, 6, 8, 10}, " $181,940.17"},  // no lower bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + ": " + c.typed);
    auto run = RunSession(std::string(kArm) + ToYear(c.year) + c.typed + "\r", Arm());
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    EXPECT_EQ(Rates(*run, 6), c.rates);
    EXPECT_EQ(run->Text(8, 23, 34), c.totalInterest);
    EXPECT_EQ(run->Text(11, 3, 6), Right(std::to_string(12 * (c.year - 1) + 1), 4));  // its page
    // Enter then moves on to the payment field, refused or not.
    EXPECT_EQ(run->console.cursor().row, 6);
    EXPECT_GE(run->console.cursor().column, 63);
  }
}

TEST(ArmAmortization, APaymentTypedForYear5) {
  // 10,000.00 a month pays the loan off with payment 58; the rest are rows of zeros and the
  // later years' payments compute to 0.00.
  auto run = RunSession(std::string(kArm) + ToYear(5) + "\r10000\r", Arm());
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_EQ(ws.tables.Last.ArmYear(5).Payment, 10000);
  EXPECT_EQ(ws.tables.Last.ArmYear(6).Payment, 0);
  EXPECT_EQ(ws.tables.Last.ArmYear(30).Payment, 0);
  EXPECT_EQ(ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->Text(6, 63, 71), " 10000.00");
  EXPECT_EQ(run->Text(8, 23, 34), "  $37,080.02");
  EXPECT_EQ(run->Text(8, 59, 70), " $132,080.02");
  EXPECT_EQ(run->Text(20, 3, 78),
            "  58    6,291.34      57.15   6,234.19         37,080.02              0.00  ");
  EXPECT_EQ(run->Text(22, 3, 78),
            "  60        0.00       0.00       0.00         37,080.02              0.00  ");
  EXPECT_EQ(ws.tables.Last[360].Payment, 0);
  EXPECT_EQ(run->bells(), 0);

  // 100.00 a month does not cover the interest: the balance grows through year 5 and year 6
  // gets a larger payment (990.97 instead of 892.87).
  auto low = RunSession(std::string(kArm) + ToYear(5) + "\r100\r{PgDn}", Arm());
  ASSERT_TRUE(low->exhausted);
  EXPECT_EQ(low->ws.tables.Last.ArmYear(5).Payment, 100);
  EXPECT_GT(low->ws.tables.Last[60].Balance, low->ws.tables.Last[48].Balance);
  EXPECT_EQ(low->ws.tables.Last.ArmYear(6).Payment, 990.97);
  EXPECT_EQ(low->Text(6, 5, 71),
            "Year  6 Interest:  11.000 %             Monthly Payments:    990.97");
  EXPECT_EQ(low->Text(8, 23, 34), " $239,279.01");
}

TEST(ArmAmortization, PrintsTheAdjustableRateHeader) {
  auto run = RunSession(std::string(kArm) + "{F1}x", Arm());
  ASSERT_TRUE(run->exhausted);
  const auto pages = PrintedPages(run->printer.bytes());
  ASSERT_EQ(pages.size(), 9u);  // 51 payments a page: 8 pages, then the empty rest
  const std::vector<std::string> start = {
      "Date: 03/05/1992           Adjustable Rate Amortization                 Page 1",
      "                      Quillbank ",
      " ",
      "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years",
      " ",
      "  Interest:  6.000 % First Year,  2.000 %/Year Maximum Increase, 11.000 % Cap",
      " ",
      "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance",
      "      1      569.58     475.00      94.58            475.00         94,905.42",
  };
  ASSERT_EQ(pages[0].size(), 59u);
  for (std::size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(pages[0][i], start[i]) << "line " << i + 1;
  }
  EXPECT_EQ(pages[7].size(), 11u);  // payments 358 to 360
  EXPECT_TRUE(pages[8].empty());
  // Back on the screen, still in the rate field of year 1.
  EXPECT_EQ(run->Text(6, 5, 31), "Year  1 Interest:   6.000 %");
  EXPECT_EQ(run->console.cursor().column, 24);
}

// Leaving the screen keeps the adjustable-rate schedule: the menu then refuses items 12, 14
// and 15 with a beep and stays where it is.
TEST(ArmAmortization, LeavesAnAdjustableRateScheduleForTheMenu) {
  auto run =
      RunSession(kArm + "{Esc}" + OpenItem(12, 10) + OpenItem(14, 12) + OpenItem(15, 14), Arm());
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 3);
  EXPECT_TRUE(run->ws.tables.Last.IsArm());
  EXPECT_EQ(run->ctx.menuSelection, 15);
  EXPECT_EQ(run->Text(9, 43, 68), " Interest Paid in Tax Year");  // the main screen
  EXPECT_FALSE(run->ended);
}

// The yearly table holds 85 years: other terms beep and the menu stays.
TEST(ArmAmortization, TermsOutsideOneTo85YearsBeep) {
  auto none = RunSession(kArm, Arm("6 2 11", "0 12 0 8"));
  auto noneBefore = RunSession(Highlight(10), Arm("6 2 11", "0 12 0 8"));
  ASSERT_TRUE(none->exhausted);
  EXPECT_EQ(none->bells(), noneBefore->bells() + 1);
  EXPECT_FALSE(none->ws.tables.ScheduleBuilt);
  EXPECT_EQ(none->Text(9, 43, 68), " Interest Paid in Tax Year");

  // 90 yearly payments, typed in the payment window (item 4): 90 years (refused for the
  // payments a year as well, see below).
  auto longTerm =
      RunSession(OpenItem(4) + "\r\r90{Esc}" + OpenItem(10, 4), Arm("6 2 11", "30 1 30 8"));
  ASSERT_TRUE(longTerm->exhausted);
  EXPECT_EQ(longTerm->ws.loan.TermYears, 90);
  EXPECT_EQ(longTerm->ctx.menuSelection, 10);
  EXPECT_EQ(longTerm->bells(), 1);
  EXPECT_FALSE(longTerm->ws.tables.ScheduleBuilt);
  EXPECT_EQ(longTerm->Text(9, 43, 68), " Interest Paid in Tax Year");
}

// The adjustable-rate schedule knows 12 payments a year only: with any other count both
// adjustable-rate items ring the bell and the menu stays where it was.
TEST(ArmAmortization, OnlyTwelvePaymentsAYear) {
  for (const int item : {9, 10}) {
    for (const char* termLine : {"30 26 780 8", "30 4 120 8", "20 1 20 8"}) {
      SCOPED_TRACE(std::to_string(item) + " with " + termLine);
      auto before = RunSession(Highlight(item), Arm("6 2 11", termLine));
      auto run = RunSession(OpenItem(item), Arm("6 2 11", termLine));
      ASSERT_TRUE(run->exhausted);
      EXPECT_EQ(run->bells(), before->bells() + 1);
      EXPECT_TRUE(run->console.image() == before->console.image());
      EXPECT_EQ(run->ctx.menuSelection, item);
      EXPECT_FALSE(run->ws.tables.ScheduleBuilt);
    }
  }
  // With 12 a year both open: the adjustable-rate schedule is built.
  auto monthly = RunSession(OpenItem(10), Arm());
  ASSERT_TRUE(monthly->exhausted);
  EXPECT_TRUE(monthly->ws.tables.Last.IsArm());
  EXPECT_EQ(monthly->ws.tables.Last.size(), 360);
}

// The adjustable-rate loan is paid monthly: with 26 payments a year items 9 and 10 beep and
// the menu stays, and no schedule of 12 rows a year is built for a loan of 26.
TEST(ArmAmortization, OtherPaymentsPerYearBeep) {
  const SessionOptions biweekly = Arm("6 2 11", "30 26 780 8");
  auto before = RunSession(Highlight(9), biweekly);
  auto run = RunSession(OpenItem(9) + OpenItem(10, 9), biweekly);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), before->bells() + 2);
  EXPECT_FALSE(run->ws.tables.ScheduleBuilt);
  EXPECT_EQ(run->ctx.menuSelection, 10);
  EXPECT_EQ(run->Text(9, 43, 68), " Interest Paid in Tax Year");  // the main screen
}

}  // namespace
}  // namespace quill
