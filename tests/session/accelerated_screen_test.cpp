// Menu item 12, the accelerated payment schedule. Reference numbers: the default loan (95,000.00
// at 10.500 % for 30 years, payment 869.01; plain schedule 360 payments, 217,824.34 interest)
// worked through payment by payment with the interest rounded to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "loanmath/amortization.h"
#include "print_pages.h"
#include "support/session.h"

namespace quill {
namespace {

// Item 12 (Right from item 1 to 9, then down three), the payment window left at once.
const std::string kAccelerated = OpenItem(12) + "{Esc}";

// The plain schedule of the default loan, built on its own.
Schedule PlainSchedule() {
  const FixedLoan loan{95000, 10.5, 30, 12, 360, 0, 869.01};
  return BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
}

TEST(Accelerated, PromptAndItsRefusals) {
  // 0, 30 (the whole term), a negative number and an empty entry are refused with a beep and
  // edited again; the window stays open. A full two-digit field ends its edit by itself.
  auto run = RunSession(std::string(kAccelerated) + "0\r30-1\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 4);
  EXPECT_EQ(
      run->Text(14, 9, 66), "╔[ Accelerated Payment Schedule ]" + [] {
        std::string edge;
        for (int i = 0; i < 24; ++i) {
          edge += "═";
        }
        return edge;
      }() + "╗");
  EXPECT_EQ(run->Text(15, 10, 65), Pad(" Enter Number of Years to Remove From Loan:  0", 56));
  EXPECT_EQ(run->Attr(10, 15), 0x4F);  // WindowForeground on PopupBackground
  EXPECT_EQ(run->Attr(55, 15), 0x1F);  // the field: WindowForeground on WindowBackground
  EXPECT_EQ(run->console.cursor().column, 54);
  EXPECT_EQ(run->ws.tables.Last.size(), 360);
  EXPECT_FALSE(run->ws.tables.ScheduleModified);

  auto accepted = RunSession(std::string(kAccelerated) + "0\r3029");
  ASSERT_TRUE(accepted->exhausted);
  EXPECT_EQ(accepted->bells(), 2);
  EXPECT_EQ(accepted->ws.tables.Last.size(), 29);
}

// One year: payment 1 is the regular payment plus the principal of plain payments 2 to 13; the
// rest are plain payments 14 onwards, so the schedule is 12 payments shorter.
TEST(Accelerated, OneYear) {
  auto run = RunSession(std::string(kAccelerated) + "1\r");
  ASSERT_TRUE(run->exhausted);
  const Schedule plain = PlainSchedule();
  const Workspace& ws = run->ws;
  ASSERT_EQ(ws.tables.Last.size(), 348);
  double principal = 0;
  for (int n = 2; n <= 13; ++n) {
    principal += plain[n].Principal;
  }
  EXPECT_NEAR(ws.tables.Last[1].Payment, 869.01 + principal, 1e-9);
  EXPECT_NEAR(ws.tables.Last[1].Balance, plain[13].Balance, 1e-6);
  for (int n = 2; n <= 348; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(ws.tables.Last[n].Payment, plain[n + 12].Payment, 1e-6);
    EXPECT_DOUBLE_EQ(ws.tables.Last[n].Interest, plain[n + 12].Interest);
    EXPECT_NEAR(ws.tables.Last[n].Balance, plain[n + 12].Balance, 1e-6);
  }
  EXPECT_NEAR(ws.tables.Last.InterestSaved(), 9948.38, 1e-6);
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:   29 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Monthly Payments:        $869.01        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:    $207,875.96        Interest Saved:      $9,948.38"));
  EXPECT_EQ(run->Row(11),
            Pad("     1    1,348.75     831.25     517.50            831.25         94,482.50"));
  EXPECT_EQ(run->Row(12),
            Pad("     2      869.01     826.72      42.29          1,657.97         94,440.21"));
  EXPECT_EQ(run->Attr(2, 8), 0x0C);
  EXPECT_EQ(run->Attr(36, 8), 0x0E);
  EXPECT_EQ(run->bells(), 0);
}

// 29 years on 360 payments: accelerated payment 28 reaches the end of the plain schedule and
// pays the loan off; row 29 is a row of zeros that stays part of the schedule.
TEST(Accelerated, PayoffBeforeTheLastAcceleratedPayment) {
  auto run = RunSession(std::string(kAccelerated) + "29{PgDn}{PgDn}");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_EQ(ws.tables.Last.size(), 29);
  EXPECT_NEAR(ws.tables.Last[28].Payment, 7537.19, 1e-6);
  EXPECT_NEAR(ws.tables.Last[28].Balance, 0, 1e-9);
  const ScheduleRow& zeros = ws.tables.Last[29];
  EXPECT_EQ(zeros.Payment, 0);
  EXPECT_EQ(zeros.Interest, 0);
  EXPECT_EQ(zeros.Principal, 0);
  EXPECT_NEAR(zeros.Balance, 0, 1e-9);
  EXPECT_DOUBLE_EQ(ws.tables.Last.TotalInterest(), ws.tables.Last[28].InterestToDate);
  // The page of 25: payments 25 to 29, then seven blank lines.
  EXPECT_EQ(run->Row(14),
            Pad("    28    7,537.19      65.38   7,471.81         17,142.02              0.00"));
  EXPECT_EQ(run->Row(15),
            Pad("    29        0.00       0.00       0.00         17,142.02              0.00"));
  for (int row = 16; row <= 22; ++row) {
    EXPECT_EQ(run->Row(row), std::string(80, ' ')) << row;
  }
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:    2 Years"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid:     $17,142.02        Interest Saved:    $200,682.32"));
}

// Esc at the prompt: back on the menu with the plain schedule and the flags as they were.
TEST(Accelerated, EscAtThePromptChangesNothing) {
  auto menu = RunSession(Highlight(12));
  auto run = RunSession(std::string(kAccelerated) + "5{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->console.image() == menu->console.image());
  const Workspace& ws = run->ws;
  EXPECT_TRUE(ws.tables.ScheduleBuilt);
  EXPECT_FALSE(ws.tables.ScheduleModified);
  EXPECT_EQ(ws.tables.Last.size(), 360);
  EXPECT_DOUBLE_EQ(ws.tables.Last[1].Payment, 869.01);
  EXPECT_DOUBLE_EQ(ws.tables.Last.TotalInterest(), 217824.34);
  EXPECT_FALSE(run->ended);
}

// A second visit rebuilds the plain schedule first (payment window again) and compares with it.
TEST(Accelerated, SecondVisitComparesWithThePlainSchedule) {
  auto run = RunSession(std::string(kAccelerated) + "1\r{Esc}\r{Esc}1\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_TRUE(run->ws.tables.ScheduleModified);
  EXPECT_EQ(run->ws.tables.Last.size(), 348);
  EXPECT_NEAR(run->ws.tables.Last.InterestSaved(), 9948.38, 1e-6);
  EXPECT_EQ(run->ws.loan.TermYears, 30);
}

// The modified header variant: payment line, blank, totals line with the interest saved,
// blank, column header; 49 payments a page.
TEST(Accelerated, Printout) {
  auto run = RunSession(std::string(kAccelerated) + "1\r{F1} ");
  ASSERT_TRUE(run->exhausted);
  const std::string& out = run->printer.bytes();
  const std::string first =
      "Date: 03/05/1992           Accelerated Payment Schedule                 Page 1\r\n"
      "                      Quillbank \r\n"
      " \r\n"
      "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years\r\n"
      " \r\n"
      "     Monthly Payments:       $869.01         Yearly Interest: 10.500 %\r\n"
      " \r\n"
      "  Total Interest Paid:    $207,875.96         Interest Saved:      $9,948.38\r\n"
      " \r\n"
      "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance\r\n"
      "      1    1,348.75     831.25     517.50            831.25         94,482.50\r\n";
  ASSERT_GE(out.size(), first.size());
  EXPECT_EQ(out.substr(0, first.size()), first);
  const auto pages = PrintedPages(out);
  ASSERT_EQ(pages.size(), 9u);  // 348 payments: seven pages of 49, one of 5, the final feed
  EXPECT_EQ(pages[7].size(), 15u);
  EXPECT_EQ(pages[7][10].substr(0, 7), "    344");
  EXPECT_TRUE(pages[8].empty());
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 8);
}

}  // namespace
}  // namespace quill
