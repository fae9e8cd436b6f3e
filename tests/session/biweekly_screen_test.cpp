// Menu item 14, the bi-weekly schedule. Reference numbers: the default loan (95,000.00 at
// 10.500 %, 30 years, payment 869.01; monthly schedule 217,824.34 interest) paid with 434.505
// every two weeks at 10.5 / 2600 per period, worked through with the interest rounded to the cent.
#include <gtest/gtest.h>

#include <string>

#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 14 (Up three times from item 1), the payment window left at once.
const std::string kBiweekly = OpenItem(14) + "{Esc}";

TEST(Biweekly, ShorterScheduleWithInterestSaved) {
  auto run = RunSession(kBiweekly);
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  // The schedule carries its own loan: 533 payments, fewer than 30 x 26 = 780.
  const ScheduleLoan& biweekly = ws.tables.Last.Loan();
  EXPECT_EQ(ws.tables.Last.size(), 533);
  EXPECT_EQ(biweekly.PaymentsPerYear, 26);
  EXPECT_EQ(biweekly.TermYears, 20);  // 533 div 26
  EXPECT_DOUBLE_EQ(biweekly.PeriodRate, 10.5 / 2600);
  EXPECT_DOUBLE_EQ(biweekly.Payment, 869.01 / 2);
  // The current loan is the monthly loan it was.
  EXPECT_EQ(ws.loan.PaymentCount, 360);
  EXPECT_EQ(ws.loan.PaymentsPerYear, 12);
  EXPECT_EQ(ws.loan.TermYears, 30);
  EXPECT_DOUBLE_EQ(ws.loan.PeriodRate, 10.5 / 1200);
  EXPECT_DOUBLE_EQ(ws.loan.RegularPayment, 869.01);
  EXPECT_NEAR(ws.tables.Last.TotalInterest(), 136283.23, 1e-6);
  EXPECT_NEAR(ws.tables.Last.InterestSaved(), 81541.11, 1e-6);
  EXPECT_NEAR(ws.tables.Last[533].Payment, 126.57, 1e-6);
  EXPECT_EQ(run->Row(1), Pad(std::string(26, ' ') + "Bi-Weekly Payment Schedule"));
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:   20 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("   Biweekly Payments:        $434.51        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $136,283.23        Interest Saved:     $81,541.11"));
  EXPECT_EQ(run->Attr(4, 6), 0x0C);
  EXPECT_EQ(run->Attr(36, 6), 0x0E);
}

// Half of 869.01 is not rounded: every payment carries the half cent and so do the balances;
// the page shows the payment to two decimals.
TEST(Biweekly, HalfCentPayments) {
  auto run = RunSession(kBiweekly);
  ASSERT_TRUE(run->exhausted);
  const Schedule& rows = run->ws.tables.Last;
  for (int n = 1; n < 533; ++n) {
    ASSERT_EQ(rows[n].Payment, 869.01 / 2) << n;
  }
  EXPECT_DOUBLE_EQ(rows[1].Interest, 383.65);
  EXPECT_DOUBLE_EQ(rows[1].Balance, 94949.145);
  EXPECT_EQ(run->Text(11, 3, 29), "   1      434.51     383.65");
}

TEST(Biweekly, RateZero) {
  // Payment window: amount confirmed, rate 0 (payment 263.89), left on the term.
  auto run = RunSession(OpenItem(14) + "\r0\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  // 95,000.00 / 131.945 = 719.997: 720 payments, the last one 131.545.
  ASSERT_EQ(ws.tables.Last.size(), 720);
  EXPECT_EQ(ws.loan.PaymentCount, 360);  // the monthly loan's, as it was
  EXPECT_NEAR(ws.tables.Last[720].Payment, 131.545, 1e-6);
  EXPECT_EQ(ws.tables.Last[720].Interest, 0);
  EXPECT_EQ(ws.tables.Last.TotalInterest(), 0);
  EXPECT_EQ(ws.tables.Last.InterestSaved(), 0);
  EXPECT_EQ(ws.tables.Last.Loan().TermYears, 27);
  EXPECT_EQ(ws.loan.TermYears, 30);
  EXPECT_EQ(run->Text(8, 45, 74), "Interest Saved:          $0.00");
}

// The bi-weekly header variant: the second loan line with the bi-weekly term, the half payment
// and the totals; 49 payments a page.
TEST(Biweekly, Printout) {
  auto run = RunSession(std::string(kBiweekly) + "{F1} ");
  ASSERT_TRUE(run->exhausted);
  const std::string& out = run->printer.bytes();
  const std::string first =
      "Date: 03/05/1992            Bi-Weekly Payment Schedule                  Page 1\r\n"
      "                      Quillbank \r\n"
      " \r\n"
      "      Amount of Loan:     $95,000.00        Term of Loan:   20 Years\r\n"
      " \r\n"
      "       Amount of Loan:     $95,000.00           Term of Loan:   20 Years\r\n"
      " \r\n"
      "    Biweekly Payments:       $434.51         Yearly Interest: 10.500 %\r\n"
      " \r\n"
      "  Total Interest Paid:    $136,283.23         Interest Saved:     $81,541.11\r\n"
      " \r\n"
      "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance\r\n";
  ASSERT_GE(out.size(), first.size());
  EXPECT_EQ(out.substr(0, first.size()), first);
  const auto pages = PrintedPages(out);
  ASSERT_EQ(pages.size(), 12u);  // 533 payments: ten pages of 49, one of 43, the final feed
  EXPECT_EQ(pages[10].size(), 12u + 43u);
  EXPECT_TRUE(pages[11].empty());
}

// Leaving leaves the current loan as it was, so the item runs again at once: the payment
// window (the schedule was modified) and the same bi-weekly schedule, without a bell.
TEST(Biweekly, RunsAgainAtOnce) {
  auto first = RunSession(kBiweekly);
  ASSERT_TRUE(first->exhausted);
  auto run = RunSession(std::string(kBiweekly) + "{Esc}\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 0);
  for (int row : {1, 4, 6, 8, 11, 22}) {
    EXPECT_EQ(run->Row(row), first->Row(row)) << "row " << row;
  }
  EXPECT_EQ(run->ws.loan.PaymentsPerYear, 12);
  EXPECT_EQ(run->ws.loan.TermYears, 30);
  EXPECT_EQ(run->ws.tables.Last.size(), 533);
  EXPECT_EQ(run->ctx.menuSelection, 14);
}

}  // namespace
}  // namespace quill
