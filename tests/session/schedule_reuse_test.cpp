// The schedule screens that reuse the schedule in the table (modify, tax year, and the
// modification screens while the plain schedule is unmodified) keep its rows even when a
// calculator has changed the loan since; they page, print and modify those rows by the
// schedule's own row count, term and rates, never by a count, term or rate a calculator set
// for another loan.
#include <gtest/gtest.h>

#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 8 builds the plain schedule of the default loan (360 rows) and returns to the menu.
const std::string kBuildPlain = OpenItem(8) + "{Esc}{Esc}";
// From item 8, the number-of-payments window at 0 % and a payment of 50.00: 1900 payments.
const std::string kCountBeyondTheTable = OpenItem(5, 8) + "\r0\r50\r{Esc}";

bool PaymentWindowShown(const SessionRun& run) {
  return run.Text(16, 26, 43) == "Monthly Payments: ";
}

TEST(ScheduleReuse, ATermChangedInQualifyingKeepsTheScheduleAndItsCount) {
  // From item 8 to item 1, the term 40 years (480 payments), then item 13: the 360-row schedule
  // is reused, with its own count, and its last page ends at payment 360.
  auto run =
      RunSession(kBuildPlain + OpenItem(1, 8) + "\r\r\r\r40\r{Esc}" + OpenItem(13) + "{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.TermYears, 40);
  EXPECT_FALSE(PaymentWindowShown(*run)) << run->console.Dump();
  EXPECT_EQ(run->ws.tables.Last.size(), 360);
  EXPECT_EQ(run->ws.loan.PaymentCount, 480);  // the qualifying window's own count stays
  EXPECT_EQ(run->Text(22, 3, 6), " 360") << run->console.Dump();
}

TEST(ScheduleReuse, ACountBeyondTheTableNeverReachesTheScreens) {
  const struct {
    const char* item;
    std::string keys;  // from item 5 into the schedule, past its input windows
  } cases[] = {
      {"tax year", OpenItem(11, 5) + "{Esc}"},
      {"modify payments", OpenItem(13, 5)},
      {"savings payoff", OpenItem(16, 5) + "{Esc}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto run = RunSession(kBuildPlain + kCountBeyondTheTable + c.keys);
    ASSERT_TRUE(run->exhausted);
    // The plain schedule of the default loan stays: 360 payments of 869.01.
    EXPECT_EQ(run->ws.tables.Last.size(), 360) << run->console.Dump();
    EXPECT_DOUBLE_EQ(run->ws.tables.Last[1].Payment, 869.01);
  }
}

TEST(ScheduleReuse, AnAdjustableRateScheduleKeepsItsCountAfterTheBalanceWindow) {
  // Item 10 builds the 360-row adjustable-rate schedule; the balance window then sets 400
  // payments. The modify screen shows the adjustable-rate schedule, whose last page ends at
  // payment 360, not at 400 with forty rows that belong to no schedule.
  auto run = RunSession(OpenItem(10) + "{Esc}" + OpenItem(6, 10) + "\r\r400\r{Esc}" +
                        OpenItem(13, 6) + "{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_FALSE(PaymentWindowShown(*run));
  EXPECT_TRUE(run->ws.tables.Last.IsArm());
  EXPECT_EQ(run->ws.tables.Last.size(), 360);
  EXPECT_EQ(run->ws.loan.PaymentCount, 400);
  EXPECT_EQ(run->Text(22, 3, 6), " 360") << run->console.Dump();
}

// From item 8: item 9 (the adjustable-rate window, which leaves PeriodRate at the cap's rate),
// back on item 9; item 1 (the qualifying window, which leaves it at the adjustable rate and
// recomputes the loan amount), back on item 1.
const std::string kArmWindow = OpenItem(9, 8) + "{Esc}";
const std::string kQualifying = OpenItem(1, 8) + "{Esc}";

// The schedule part of the screen: the summary rows and the twelve payment lines.
std::string ScheduleRows(const SessionRun& run) {
  std::string rows;
  for (int row = 4; row <= 22; ++row) {
    rows += run.Row(row) + "\n";
  }
  return rows;
}

TEST(ScheduleReuse, RecomputesUseTheSchedulesOwnRateAndLoan) {
  struct {
    const char* name;
    std::string between;  // what ran after item 8
    int backOn;           // the item highlighted after it
  } const windows[] = {
      {"adjustable-rate window", kArmWindow, 9},
      {"qualifying window", kQualifying, 1},
  };
  // Item 13 raising payment 1 to 2000.00; item 12 removing one year.
  const struct {
    const char* name;
    const char* keys;
    int item;
  } screens[] = {{"modify", "2000\r", 13}, {"accelerated", "1\r", 12}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    auto direct = RunSession(kBuildPlain + OpenItem(screen.item, 8) + screen.keys);
    ASSERT_TRUE(direct->exhausted);
    for (const auto& w : windows) {
      SCOPED_TRACE(w.name);
      auto run =
          RunSession(kBuildPlain + w.between + OpenItem(screen.item, w.backOn) + screen.keys);
      ASSERT_TRUE(run->exhausted);
      EXPECT_EQ(ScheduleRows(*run), ScheduleRows(*direct));
      EXPECT_EQ(run->ws.tables.Last.size(), direct->ws.tables.Last.size());
      EXPECT_EQ(run->ws.tables.Last.TotalInterest(), direct->ws.tables.Last.TotalInterest());
    }
  }
  // The raise itself: 2000.00 for payment 1 leaves 93,831.25, whose interest is 821.02.
  auto raised = RunSession(kBuildPlain + kArmWindow + OpenItem(13, 9) + "2000\r");
  EXPECT_EQ(raised->Text(12, 3, 29), "   2      869.01     821.02");
}

// A payment that can never pay the loan off: a term of 0 years gives no payment (the bell), and
// a payment below the first month's interest (831.25 on the default loan) pays less than the
// interest. Neither schedule has a row: twelve blank lines, and in place of the totals the
// screen says why, with the bell.
TEST(ScheduleReuse, APaymentThatNeverPaysOffShowsNoRows) {
  const std::string blank(76, ' ');
  const std::string neverPaidOff =
      Pad(" Payment does not cover the interest: never paid off", 79) + " ";
  auto noTerm = RunSession(kBuildPlain + OpenItem(8, 8) + "{Down}{Down}0\r{Esc}");
  auto noTermBefore = RunSession(kBuildPlain + OpenItem(8, 8) + "{Down}{Down}0\r");
  ASSERT_TRUE(noTerm->exhausted);
  EXPECT_EQ(noTerm->ws.tables.Last.size(), 0);
  EXPECT_EQ(noTerm->Text(8, 1, 80), neverPaidOff);
  EXPECT_EQ(noTerm->bells(), noTermBefore->bells() + 1);
  for (int row = 11; row <= 22; ++row) {
    EXPECT_EQ(noTerm->Text(row, 3, 78), blank) << "row " << row;
  }

  // Item 5 with a payment of 800.00, then item 11, which builds the plain schedule of that loan
  // without a window.
  auto belowInterest = RunSession(OpenItem(5) + "\r\r800\r{Esc}" + OpenItem(11, 5) + "{Esc}");
  ASSERT_TRUE(belowInterest->exhausted);
  EXPECT_DOUBLE_EQ(belowInterest->ws.loan.RegularPayment, 800);
  EXPECT_EQ(belowInterest->ws.tables.Last.size(), 0);
  for (int row = 11; row <= 22; ++row) {
    EXPECT_EQ(belowInterest->Text(row, 3, 78), blank) << "row " << row;
  }
  EXPECT_EQ(belowInterest->Text(8, 1, 80), neverPaidOff);
  // The count of item 5 is not stored: the term stays 30 years.
  EXPECT_EQ(belowInterest->ws.loan.TermYears, 30);
  EXPECT_EQ(belowInterest->Text(4, 59, 62), "  30");

  // 19,660.77 at 20 % for 85 years: the payment of 327.68 is exactly the first month's interest.
  auto exact = RunSession(OpenItem(8) + "19660.77\r20\r85\r{Esc}");
  ASSERT_TRUE(exact->exhausted);
  EXPECT_DOUBLE_EQ(exact->ws.loan.RegularPayment, 327.68);
  EXPECT_EQ(exact->ws.tables.Last.size(), 0);
  EXPECT_EQ(exact->Text(8, 1, 80), neverPaidOff);
  EXPECT_EQ(exact->bells(), 1);
  // The modify screen over it says the same in place of its totals.
  auto modify = RunSession(OpenItem(8) + "19660.77\r20\r85\r{Esc}{Esc}" + OpenItem(13, 8));
  ASSERT_TRUE(modify->exhausted);
  EXPECT_EQ(modify->Text(8, 1, 80), neverPaidOff);
  EXPECT_EQ(modify->bells(), 2);
}

// Item 10 builds the 30-year adjustable-rate schedule; the payment window of item 4 then sets a
// term of 15 years. The modify screen works on the 30-year schedule: payment 229 (year 20) can
// be raised, and a raise in year 2 rebuilds the later years over the 30 years it was built for.
TEST(ScheduleReuse, AReusedAdjustableRateScheduleKeepsItsTerm) {
  const std::string start =
      OpenItem(10) + "{Esc}" + OpenItem(4, 10) + "{Down}{Down}15\r{Esc}" + OpenItem(13, 4);
  std::string toYear20;
  for (int page = 1; page <= 19; ++page) {
    toYear20 += "{PgDn}";  // payments 229 to 240
  }
  auto late = RunSession(start + toYear20 + "5000\r");
  ASSERT_TRUE(late->exhausted);
  EXPECT_EQ(late->ws.loan.TermYears, 15);
  EXPECT_EQ(late->bells(), 0);
  EXPECT_EQ(late->ws.tables.Last.size(), 360);
  EXPECT_DOUBLE_EQ(late->ws.tables.Last[229].Payment, 5000);
  EXPECT_EQ(late->Text(11, 3, 18), " 229     5000.00");
  EXPECT_EQ(late->Text(4, 59, 68), "  30 Years");

  auto early = RunSession(start + "{PgDn}5000\r");
  ASSERT_TRUE(early->exhausted);
  EXPECT_EQ(early->ws.tables.Last.size(), 360);
  EXPECT_EQ(early->Text(4, 59, 68), "  30 Years");
  EXPECT_NEAR(early->ws.tables.Last[360].Balance, 0.0, 1e-6);
  EXPECT_GT(early->ws.tables.Last[360].Payment, 0.0);  // still paying in year 30
}

// The payment window of item 4 sets 7 % and 15 years after item 8 built the 30-year schedule at
// 10.5 %; the modify screen's printout of that schedule says 10.5 %, 30 years and all its rows.
TEST(ScheduleReuse, APrintoutOfAReusedScheduleDescribesThatSchedule) {
  auto run =
      RunSession(kBuildPlain + OpenItem(4, 8) + "50000\r7\r15\r{Esc}" + OpenItem(13, 4) + "{F1}x");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.TermYears, 15);
  EXPECT_EQ(run->ws.loan.LoanAmount, 50000);
  EXPECT_EQ(run->Text(6, 62, 67), "10.500");
  const auto pages = PrintedPages(run->printer.bytes());
  ASSERT_EQ(pages.size(), 9u);  // 360 payments, 49 a page, and the empty rest
  EXPECT_EQ(pages[0][3], "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years");
  EXPECT_EQ(pages[0][5], "     Monthly Payments:       $869.01         Yearly Interest: 10.500 %");
  EXPECT_EQ(pages[7].back().substr(0, 7), "    360");
}

// After item 8 the payment window sets 7 %; the savings payoff over the reused 10.5 % schedule
// pays the loan off with payment 2 at the schedule's own rate: 10.5 % of 94,962.24 a month.
TEST(ScheduleReuse, ASavingsPayoffChargesTheSchedulesOwnRate) {
  auto run = RunSession(kBuildPlain + OpenItem(4, 8) + "{Down}7\r{Esc}" + OpenItem(16, 4) +
                        "100000\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.tables.Last.size(), 2);
  EXPECT_DOUBLE_EQ(run->ws.tables.Last[1].Balance, 94962.24);
  EXPECT_EQ(run->ws.tables.Last[2].Interest, 830.92);
}

}  // namespace
}  // namespace quill
