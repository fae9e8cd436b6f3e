// Menu item 16, paying extra into savings: the entry window, the payoff rule, the screen and
// the printout. The reference numbers come from the default loan (95,000.00 at 10.500 % for 30
// years, payment 869.01, a plain schedule of 360 payments with 217,824.34 interest) worked
// through payment by payment with the interest rounded to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print_pages.h"
#include "screen/format.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 16 from the menu (Up from item 1), the payment window left at once, then the entry
// window: `entry` types the deposit and the rate.
std::string Savings(const std::string& entry) { return OpenItem(16) + "{Esc}" + entry; }

std::string Blanks(int n) { return std::string(n, ' '); }

TEST(SavingsPayoff, EntryWindowAndItsValues) {
  auto run = RunSession(OpenItem(16) + "{Esc}");
  ASSERT_TRUE(run->exhausted);
  // The window (10, 13)-(55, 18) with its frame one cell outside.
  EXPECT_EQ(run->Text(12, 9, 56), "╔[ Pay Extra to Savings ]" + Repeat("═", 22) + "╗");
  EXPECT_EQ(run->Text(14, 10, 55), Pad("  Monthly Payment to Savings:      0.00", 46));
  EXPECT_EQ(run->Text(16, 10, 55), Pad("  Yearly Interest on Savings:  8.500", 46));
  EXPECT_EQ(run->Text(18, 10, 55), Pad("   Esc to Continue", 46));
  EXPECT_EQ(run->Attr(9, 12), 0x4F);   // frame: WindowForeground on PopupBackground
  EXPECT_EQ(run->Attr(10, 14), 0x47);  // label: NormalColor on PopupBackground
  EXPECT_EQ(run->Attr(40, 14), 0x17);  // the field being edited: NormalColor on WindowBackground
  EXPECT_EQ(run->Attr(13, 18), 0x4E);  // "Esc " in HeadingColor
  EXPECT_EQ(run->Attr(17, 18), 0x47);
  EXPECT_EQ(run->console.cursor().row, 14);
}

// The window is left only with Esc: Enter and Up switch between the two fields, and a value
// typed and left with Esc is used.
TEST(SavingsPayoff, EntryLeftOnlyWithEsc) {
  auto run = RunSession(Savings("100\r5\r300{Up}7{Esc}"));
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.savings.MonthlySavings, 300);
  EXPECT_DOUBLE_EQ(run->ws.savings.SavingsRate, 7);
  EXPECT_EQ(run->Text(1, 21, 59), " Pay Extra into Savings to Payoff Loan ");
  EXPECT_EQ(run->bells(), 0);
}

TEST(SavingsPayoff, NothingSavedLeavesTheScheduleAsItWas) {
  auto run = RunSession(Savings("{Esc}"));
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  EXPECT_EQ(ws.loan.PaymentCount, 360);
  EXPECT_DOUBLE_EQ(ws.tables.Last.TotalInterest(), 217824.34);
  EXPECT_DOUBLE_EQ(ws.tables.Last.InterestSaved(), 0);
  EXPECT_DOUBLE_EQ(ws.savings.SavingsInterest, 0);
  for (int n = 1; n <= 360; ++n) {
    EXPECT_EQ(ws.tables.Last.Savings(n).ToSavings, 0) << n;
    EXPECT_EQ(ws.tables.Last.Savings(n).SavingsBalance, 0) << n;
  }
  EXPECT_EQ(run->Row(6),
            Pad("    Total Interest Paid:    $217,824.34     Interest Saved:           $0.00"));
  EXPECT_EQ(run->Row(8),
            Pad("    Interest on Savings:          $0.00     Total Saved:              $0.00"));
  EXPECT_EQ(run->Row(11),
            Pad("     1         869.01         94,962.24             0.00            0.00"));
}

// 500.00 a payment at 0 %: after payment 163 the savings hold 81,500.00, enough for the
// balance of 81,461.17 (after payment 162 they held 81,000.00 against 81,615.xx), so payment
// 164 pays off that balance plus its interest of 712.79.
TEST(SavingsPayoff, ScreenOfAPayoffAtZeroPercent) {
  auto run = RunSession(Savings("500\r0{Esc}" + Repeat("{PgDn}", 13)));
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_EQ(ws.loan.PaymentCount, 164);
  EXPECT_DOUBLE_EQ(ws.tables.Last[164].Payment, 82173.96);
  EXPECT_NEAR(ws.tables.Last[164].Balance, 0, 1e-9);
  EXPECT_DOUBLE_EQ(ws.tables.Last.Savings(163).SavingsBalance, 81500);
  EXPECT_NEAR(ws.tables.Last.Savings(164).SavingsBalance, 538.83, 1e-9);

  EXPECT_EQ(run->Row(1), Pad(Blanks(20) + " Pay Extra into Savings to Payoff Loan "));
  EXPECT_EQ(run->Row(4),
            Pad("         Amount of Loan:     $95,000.00     Term of Loan:   13 Years"));
  EXPECT_EQ(run->Row(5),
            Pad("       Monthly Payments:        $869.01     Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(6),
            Pad("    Total Interest Paid:    $128,822.59     Interest Saved:      $89,001.75"));
  EXPECT_EQ(run->Row(7),
            Pad("       Savings Payments:        $500.00     Yearly Interest:  0.000 %"));
  EXPECT_EQ(run->Row(8),
            Pad("    Interest on Savings:          $0.00     Total Saved:         $89,001.75"));
  EXPECT_EQ(run->Row(10),
            Pad(" Payment      To Loan  Remaining Balance      To Savings  Savings Balance"));
  // The page of 157: payments 157 to 164, then four blank lines.
  EXPECT_EQ(run->Row(17),
            Pad("   163         869.01         81,461.17           500.00       81,500.00"));
  EXPECT_EQ(run->Row(18),
            Pad("   164      82,173.96              0.00           500.00          538.83"));
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(run->Row(row), Blanks(80)) << row;
  }
  EXPECT_EQ(run->Attr(8, 4), 0x0C);   // labels in KeyColor
  EXPECT_EQ(run->Attr(39, 4), 0x0E);  // values in HeadingColor
  EXPECT_EQ(run->Attr(10, 18), 0x0E);
}

// 200.00 a payment at 8.5 %: the savings catch up after payment 187; payment 188 pays off.
TEST(SavingsPayoff, PayoffWithInterestOnTheSavings) {
  auto run = RunSession(Savings("200{Esc}"));
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_EQ(ws.loan.PaymentCount, 188);
  const ScheduleRow& before = ws.tables.Last[187];
  const ScheduleRow& payoff = ws.tables.Last[188];
  EXPECT_NEAR(before.Balance, 77309.14, 1e-6);
  EXPECT_DOUBLE_EQ(payoff.Interest, 676.45);
  EXPECT_NEAR(payoff.Payment, 77985.59, 1e-6);
  EXPECT_NEAR(payoff.Balance, 0, 1e-9);
  EXPECT_NEAR(ws.tables.Last.TotalInterest(), 145490.46, 1e-6);
  EXPECT_NEAR(ws.tables.Last.InterestSaved(), 72333.88, 1e-6);
  EXPECT_NEAR(ws.savings.SavingsInterest, 40053.248, 1e-3);
  // Before the payoff the savings were short of the balance; after it they were not.
  EXPECT_LT(ws.tables.Last.Savings(186).SavingsBalance, ws.tables.Last[186].Balance);
  EXPECT_GE(ws.tables.Last.Savings(187).SavingsBalance, before.Balance);
  EXPECT_EQ(run->Text(4, 59, 62), "  15");            // 188 div 12
  EXPECT_EQ(run->Text(8, 62, 75), "   $112,387.13");  // 72,333.88 + 40,053.25
}

// 250,000.00 at 10.500 % (payment 2,286.85) with 2,000.00 a payment at 0 %: the savings of
// 232,000.00 after payment 116 cover its balance of 230,161.73, and payment 117 pays off
// 232,175.65, wider than its column with its separators: it shows without them, in its column.
// The page before shows payment 105 in that row with nothing of it left behind.
TEST(SavingsPayoff, AWidePayoffLeavesNothingBehindOnAnotherPage) {
  const std::string script = OpenItem(16) + "250000\r{Esc}2000\r0{Esc}{PgUp}";
  auto last = RunSession(script);
  ASSERT_TRUE(last->exhausted);
  ASSERT_EQ(last->ws.loan.PaymentCount, 117);
  EXPECT_EQ(last->Row(22),
            Pad("   117      232175.65              0.00          2000.00        3,838.27"));
  auto before = RunSession(script + "{PgUp}");
  ASSERT_TRUE(before->exhausted);
  EXPECT_EQ(before->Row(22),
            Pad("   105       2,286.85        233,012.18          2000.00      210,000.00"));
}

// The first visit leaves ScheduleModified, so the second one runs the payment window again and
// compares with the full plain schedule, not with the last savings schedule.
TEST(SavingsPayoff, SecondVisitStartsFromThePlainSchedule) {
  auto run = RunSession(Savings("200{Esc}{Esc}") + "\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->ws.tables.ScheduleModified);
  EXPECT_EQ(run->Text(8, 25, 48), "[ Pay Extra to Savings ]");  // the payment window's title
  auto again = RunSession(Savings("200{Esc}{Esc}") + "\r{Esc}{Esc}");
  ASSERT_TRUE(again->exhausted);
  EXPECT_EQ(again->ws.loan.PaymentCount, 188);
  EXPECT_NEAR(again->ws.tables.Last.InterestSaved(), 72333.88, 1e-6);
  EXPECT_DOUBLE_EQ(again->ws.savings.MonthlySavings, 200);
}

// On the adjustable-rate schedule of item 10 (7 % rising by 2 % a year to the 13 % cap): with
// 2,300.00 a payment the savings catch up after payment 36, the last of year 3 (11 %), and
// payment 37 pays off at the 13 % of year 4, the year that holds it.
TEST(SavingsPayoff, AdjustableRateSchedule) {
  auto run = RunSession(OpenItem(10) + "{Esc}" + OpenItem(16, 10) + "2300{Esc}");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_TRUE(ws.tables.Last.IsArm());
  ASSERT_EQ(ws.loan.PaymentCount, 37);
  const ScheduleRow& before = ws.tables.Last[36];
  const ScheduleRow& payoff = ws.tables.Last[37];
  EXPECT_NEAR(before.Balance, 92799.26, 1e-6);
  EXPECT_DOUBLE_EQ(payoff.Interest, 1005.33);  // 92,799.26 x 13 / 1200, not at 11 or 10.5 %
  EXPECT_NEAR(payoff.Payment, 93804.59, 1e-6);
  EXPECT_NEAR(payoff.Balance, 0, 1e-9);
  EXPECT_DOUBLE_EQ(ws.loan.PeriodRate, 13.0 / 1200);
  EXPECT_NEAR(ws.tables.Last.InterestSaved(), 242154.90, 1e-6);
  EXPECT_EQ(run->Row(4),
            Pad("         Amount of Loan:     $95,000.00     Term of Loan:    3 Years"));
  EXPECT_EQ(run->Row(5),
            Pad("  Interest:  7.000 % First Year,  2.000 %/Year Maximum Increase, 13.000 % Cap"));
  EXPECT_EQ(run->Attr(3, 5), 0x0C);   // "Interest: " in KeyColor
  EXPECT_EQ(run->Attr(14, 5), 0x0E);  // the rate in HeadingColor
  EXPECT_EQ(run->Attr(19, 5), 0x0C);
  EXPECT_EQ(run->Row(6),
            Pad("    Total Interest Paid:     $26,299.11     Interest Saved:     $242,154.90"));
}

TEST(SavingsPayoff, EscReturnsToTheMenu) {
  auto menu = RunSession(Highlight(16));
  auto run = RunSession(Savings("200{Esc}{Esc}"));
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->console.image() == menu->console.image());
  EXPECT_FALSE(run->ended);
  EXPECT_TRUE(run->ws.tables.ScheduleModified);
  EXPECT_TRUE(run->ws.tables.ScheduleBuilt);
  EXPECT_FALSE(run->ws.tables.Last.IsArm());
}

TEST(SavingsPayoff, Printout) {
  auto run = RunSession(Savings("500\r0{Esc}{F1} "));
  ASSERT_TRUE(run->exhausted);
  const std::string& out = run->printer.bytes();
  const std::string header =
      "Date: 03/05/1992       Pay Extra into Savings to Payoff Loan             Page 1\r\n"
      "                      Quillbank \r\n"
      " \r\n"
      "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years\r\n"
      " \r\n"
      "     Monthly Payments:        $869.01                Yearly Loan Interest Rate: 10.500 %\r\n"
      "  Total Interest Paid:    $128,822.59              Interest Saved:     $89,001.75\r\n"
      "      Monthly Savings:        $500.00 Yearly Saving Interest Rate:  0.000 %\r\n"
      "  Interest on Savings:          $0.00               Total Savings:     $89,001.75\r\n"
      " \r\n"
      "  Payment      To Loan  Remaining Balance      To Savings  Savings Balance\r\n"
      "      1         869.01         94,962.24           500.00          500.00\r\n";
  ASSERT_GE(out.size(), header.size());
  EXPECT_EQ(out.substr(0, header.size()), header);
  const std::string tail =
      "    163         869.01         81,461.17           500.00       81,500.00\r\n"
      "    164      82,173.96              0.00           500.00          538.83\r\n"
      "\f";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  // 49 payments a page under 11 header lines: pages from payments 1, 50, 99 and 148, every page
  // but the first after a form feed, and a form feed at the end.
  const auto pages = PrintedPages(out);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_TRUE(pages[4].empty());
  const int firstPayment[4] = {1, 50, 99, 148};
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page + 1);
    ASSERT_EQ(pages[page].size(), page < 3 ? 60u : 28u);
    EXPECT_EQ(pages[page][0].substr(73), "Page " + std::to_string(page + 1));
    EXPECT_EQ(pages[page][10],
              "  Payment      To Loan  Remaining Balance      To Savings  Savings Balance");
    EXPECT_EQ(pages[page][11].substr(0, 7), "   " + FormatInteger(firstPayment[page], 4));
  }
  // The screen under the prompt and the printing window is back as it was.
  EXPECT_EQ(run->Text(11, 3, 10), "   1    ");
  EXPECT_EQ(run->bells(), 1);  // the prompt's beep
}

// A printer that fails part-way ends the printout: a beep, the printing window closed and the
// schedule screen as it was.
TEST(SavingsPayoff, PrinterFailingPartWay) {
  // A key closes the prompt that says why the printout failed.
  auto run = PrepareSession(Savings("500\r0{Esc}{F1} "));
  run->printer.fail_after = 3000;
  TypeWhenShown(*run, 15, "Cannot write to the test printer: it took 3000 bytes", "x");
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 2);  // the prompt's beep and the failure
  EXPECT_LE(run->printer.bytes().size(), 3000u);
  EXPECT_EQ(run->printer.bytes().find('\f'), std::string::npos);
  EXPECT_EQ(run->printer.closes, 1);
  EXPECT_EQ(run->Row(11),
            Pad("     1         869.01         94,962.24           500.00          500.00"));
  // No printing window (row 15, columns 29 to 44) is left over the page.
  EXPECT_EQ(run->Row(15),
            Pad("     5         869.01         94,807.87           500.00        2,500.00"));
}

}  // namespace
}  // namespace quill
