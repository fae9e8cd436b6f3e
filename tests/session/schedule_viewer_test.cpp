// Menu item 8, the amortization schedule viewer: the loan confirmed in the payment window, the
// summary rows, twelve payment lines per page, paging with wrap in both directions, and the way
// back to the menu. Reference numbers: the default loan (95,000.00 at 10.500 % for 30 years of
// 12 payments, payment 869.01, from the start values); totals and rows from the engine.
#include <gtest/gtest.h>

#include <string>

#include "loanmath/amortization.h"
#include "schedules/schedule_screen.h"
#include "screen/format.h"
#include "support/session.h"

namespace quill {
namespace {

// The payment window is left at once with Esc.
const std::string kToItem8 = Highlight(8);
const std::string kViewer = OpenItem(8) + "{Esc}";

// The schedule of a loan built by the engine on its own, as the viewer should show it.
Schedule EngineSchedule(double amount, int paymentsPerYear, int termYears, double payment) {
  FixedLoan loan{amount,
                 10.5,
                 static_cast<std::int16_t>(termYears),
                 static_cast<std::int16_t>(paymentsPerYear),
                 static_cast<std::int16_t>(paymentsPerYear * termYears),
                 0,
                 payment};
  return BuildStandardSchedule(loan, payment, loan.YearlyRate);
}

TEST(ScheduleViewer, PaymentWindowRunsFirstWithItsTitleOverTheEmptyScreen) {
  auto run = RunSession(OpenItem(8));
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(18, 27, 55), "Esc to Continue.             ");  // not the main menu
  EXPECT_EQ(run->Row(1), Pad(std::string(29, ' ') + "Amortization Schedule"));
  EXPECT_EQ(run->Attr(30, 1), 0x0C);  // KeyColor on ScreenBackground
  EXPECT_EQ(run->Text(8, 24, 47), "╔[Amortization Schedule]");
  EXPECT_EQ(run->Text(18, 27, 42), "Esc to Continue.");
  // No values yet under the window, the labels and key bar already drawn.
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:                       Term of Loan:      Years"));
  EXPECT_EQ(run->Text(24, 1, 80), "│" +
                                      Pad(" F1 = Print  F2 = Chart  PgDn PgUp = Next/Prev 12 "
                                          "Payments   Esc = Main Menu",
                                          77) +
                                      "│ ");
  EXPECT_EQ(run->Text(23, 1, 1), "┌");
  EXPECT_EQ(run->Text(25, 79, 80), "┘ ");
}

TEST(ScheduleViewer, DefaultLoanSummaryAndFirstPage) {
  auto run = RunSession(kViewer);
  ASSERT_TRUE(run->exhausted);
  const Schedule engine = EngineSchedule(95000, 12, 30, 869.01);
  ASSERT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_TRUE(run->ws.tables.ScheduleBuilt);
  EXPECT_FALSE(run->ws.tables.Last.IsArm());

  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $95,000.00        Term of Loan:   30 Years"));
  EXPECT_EQ(run->Row(6),
            Pad("    Monthly Payments:        $869.01        Yearly Interest: 10.500 %"));
  EXPECT_EQ(run->Row(8),
            Pad(" Total Interest Paid: " + FormatMoney(engine.TotalInterest(), 14, 2, true) +
                "        Total Payout: " + FormatMoney(engine.TotalPaid(), 14, 2, true)));
  EXPECT_NEAR(engine.TotalPaid(), engine.TotalInterest() + 95000, 1e-6);
  EXPECT_EQ(run->Row(10), Pad(" Payment    Amount   Interest  Principal   Interest to Date   "
                              "Remaining Balance"));
  // Payment 1: interest 95,000.00 x 0.00875 = 831.25, principal 869.01 - 831.25 = 37.76.
  EXPECT_EQ(run->Row(11), Pad("     1      869.01     831.25      37.76            831.25        "
                              " 94,962.24"));
  EXPECT_EQ(run->Text(22, 3, 6), "  12");
  EXPECT_NEAR(YearInterestFrom(run->ws.tables.Last, 1), engine[12].InterestToDate, 1e-6);

  // Colours: labels KeyColor, values and lines HeadingColor, key bar box LabelColor with key
  // names in KeyColor and their meaning in NormalColor.
  EXPECT_EQ(run->Attr(7, 4), 0x0C);
  EXPECT_EQ(run->Attr(27, 4), 0x0E);
  EXPECT_EQ(run->Attr(2, 8), 0x0C);
  EXPECT_EQ(run->Attr(30, 8), 0x0E);
  EXPECT_EQ(run->Attr(45, 8), 0x0C);
  EXPECT_EQ(run->Attr(66, 8), 0x0E);
  EXPECT_EQ(run->Attr(2, 10), 0x0C);
  EXPECT_EQ(run->Attr(6, 11), 0x0E);
  EXPECT_EQ(run->Attr(1, 23), 0x0B);
  EXPECT_EQ(run->Attr(3, 24), 0x0C);
  EXPECT_EQ(run->Attr(6, 24), 0x07);
  EXPECT_EQ(run->Attr(15, 24), 0x0C);  // F2
  EXPECT_EQ(run->Attr(27, 24), 0x0C);  // PgDn
}

// The payment number at the start of rows 11 and 22 ("" for a blank line) after paging keys.
struct PagingCase {
  const char* name;
  int paymentsPerYear;
  int termYears;
  double purchasePrice;  // the loan is 95 % of it
  std::string keys;
  int firstRow;       // payment number on row 11, 0 for a blank line
  int lastRow;        // payment number on row 22, 0 for a blank line
  int firstBlankRow;  // first blank row at the bottom, 0 when none
};

std::string Number(int n) { return n == 0 ? std::string(76, ' ') : FormatInteger(n, 4); }

TEST(ScheduleViewer, PagingWrapsBothWays) {
  const std::string pgdn29 = Repeat("{PgDn}", 29);
  const PagingCase cases[] = {
      {"360 first page", 12, 30, 100000, "", 1, 12, 0},
      {"360 PgDn", 12, 30, 100000, "{PgDn}", 13, 24, 0},
      {"360 last page", 12, 30, 100000, pgdn29, 349, 360, 0},
      {"360 PgDn on last page", 12, 30, 100000, pgdn29 + "{PgDn}", 1, 12, 0},
      {"360 PgUp on first page", 12, 30, 100000, "{PgUp}", 349, 360, 0},
      {"360 PgUp twice", 12, 30, 100000, "{PgUp}{PgUp}", 337, 348, 0},
      {"360 PgDn back to page 1", 12, 30, 100000, "{PgUp}{PgDn}", 1, 12, 0},
      // 71 payments a year for 5 years: 355 payments.
      {"355 last page", 71, 5, 100000, pgdn29, 349, 0, 18},
      {"355 PgUp from 1", 71, 5, 100000, "{PgUp}", 344, 355, 0},
      {"355 PgUp then steps of 12", 71, 5, 100000, "{PgUp}{PgUp}", 332, 343, 0},
      // One payment a year for 5 years: page start -6 puts payments 1 to 5 on rows 18 to 22.
      {"5 first page", 1, 5, 100000, "", 1, 0, 16},
      {"5 PgUp", 1, 5, 100000, "{PgUp}", 0, 5, 0},
      {"5 PgUp PgDn", 1, 5, 100000, "{PgUp}{PgDn}", 1, 0, 16},
      {"5 PgDn wraps to 1", 1, 5, 100000, "{PgDn}", 1, 0, 16},
      // A loan of 0: no rows at all, page start 1 or -11.
      {"0 first page", 12, 30, 0, "", 0, 0, 11},
      {"0 PgDn", 12, 30, 0, "{PgDn}", 0, 0, 11},
      {"0 PgUp", 12, 30, 0, "{PgUp}{PgUp}", 0, 0, 11},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = PrepareSession(kViewer + c.keys);
    run->ws.loan.PaymentsPerYear = static_cast<std::int16_t>(c.paymentsPerYear);
    run->ws.loan.TermYears = static_cast<std::int16_t>(c.termYears);
    run->ws.closing.PurchasePrice = c.purchasePrice;
    RunPrepared(*run);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), 0);
    const int count = run->ws.loan.PaymentCount;
    EXPECT_EQ(count, c.purchasePrice == 0 ? 0 : c.paymentsPerYear * c.termYears);
    EXPECT_EQ(run->Text(11, 3, c.firstRow == 0 ? 78 : 6), Number(c.firstRow));
    EXPECT_EQ(run->Text(22, 3, c.lastRow == 0 ? 78 : 6), Number(c.lastRow));
    if (c.firstBlankRow != 0) {
      for (int row = c.firstBlankRow; row <= 22; ++row) {
        EXPECT_EQ(run->Text(row, 1, 80), std::string(80, ' ')) << "row " << row;
      }
      EXPECT_EQ(run->Text(c.firstBlankRow - 1 < 11 ? 11 : c.firstBlankRow - 1, 3, 6),
                c.firstBlankRow == 11 ? std::string(4, ' ') : Number(count));
    }
  }
}

TEST(ScheduleViewer, LastLineOfALoanOfFivePayments) {
  // One payment a year: the payment line keeps its columns for bigger numbers.
  auto run = PrepareSession(kViewer + "{PgUp}");
  run->ws.loan.PaymentsPerYear = 1;
  run->ws.loan.TermYears = 5;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  const Schedule engine = EngineSchedule(95000, 1, 5, run->ws.loan.RegularPayment);
  const ScheduleRow& last = engine[5];
  EXPECT_EQ(run->Text(22, 1, 78), "     5  " + FormatMoney(last.Payment, 10, 2, false) + "  " +
                                      FormatMoney(last.Interest, 9, 2, false) + "  " +
                                      FormatMoney(last.Principal, 9, 2, false) + "    " +
                                      FormatMoney(last.InterestToDate, 14, 2, false) + "    " +
                                      FormatMoney(last.Balance, 14, 2, false) + "  ");
  EXPECT_EQ(run->Text(22, 63, 76), "          0.00");
}

TEST(ScheduleViewer, KeysThatDoNothing) {
  auto before = RunSession(kViewer + "{PgDn}");
  auto after = RunSession(kViewer + "{PgDn}a7 \r\t{Home}{End}{Up}{Down}{Left}{Right}{Ins}{Del}"
                                    "{F3}{F10}{ShiftTab}{AltH}{BS}");
  ASSERT_TRUE(after->exhausted);
  EXPECT_EQ(after->bells(), 0);
  EXPECT_EQ(after->console.Dump(), before->console.Dump());
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(after->Attr(column, row), before->Attr(column, row)) << column << "," << row;
    }
  }
  EXPECT_TRUE(after->printer.bytes().empty());
}

TEST(ScheduleViewer, EscReturnsToTheMenuOnItem8) {
  auto menu = RunSession(kToItem8);
  auto run = RunSession(kViewer + "{PgDn}{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_FALSE(run->ended);
  EXPECT_EQ(run->console.Dump(), menu->console.Dump());
  EXPECT_EQ(run->Attr(4, 19), menu->Attr(4, 19));  // the highlight on item 8
  EXPECT_EQ(run->ctx.menuSelection, 8);
  EXPECT_TRUE(run->ws.tables.ScheduleBuilt);
  EXPECT_FALSE(run->ws.tables.Last.IsArm());

  // The next Enter runs item 8 again, from the values left behind.
  auto again = RunSession(kViewer + "{Esc}\r{Esc}{PgDn}");
  ASSERT_TRUE(again->exhausted);
  EXPECT_EQ(again->Text(11, 3, 6), "  13");
}

TEST(ScheduleViewer, ValuesTypedInThePaymentWindowMakeTheSchedule) {
  // 50,000.00 at 10.500 % for 15 years: 180 payments; the window computes the payment.
  auto run = RunSession(OpenItem(8) + "50000\r\r15\r{Esc}{PgUp}");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  ASSERT_EQ(ws.loan.PaymentCount, 180);
  const Schedule engine = EngineSchedule(50000, 12, 15, ws.loan.RegularPayment);
  EXPECT_EQ(run->Row(4),
            Pad("      Amount of Loan:     $50,000.00        Term of Loan:   15 Years"));
  EXPECT_EQ(run->Text(6, 24, 36), FormatMoney(ws.loan.RegularPayment, 13, 2, true));
  EXPECT_EQ(run->Text(8, 23, 36), FormatMoney(engine.TotalInterest(), 14, 2, true));
  EXPECT_EQ(run->Text(11, 3, 6), " 169");
  EXPECT_EQ(run->Text(22, 3, 6), " 180");
  EXPECT_EQ(run->Text(22, 63, 76), FormatMoney(engine[180].Balance, 14, 2, false));
}

}  // namespace
}  // namespace quill
