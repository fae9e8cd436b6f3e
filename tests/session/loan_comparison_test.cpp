// Loan comparison (menu item 3): two offers side by side, each from a schedule of its own.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "loanmath/amortization.h"
#include "screen/format.h"
#include "support/session.h"

namespace quill {
namespace {

const std::string kOpen = OpenItem(3);

// The window's interior is columns 4 to 76, rows 8 to 19: its row r is screen row r + 7.
std::string WindowRow(const SessionRun& run, int row) { return run.Text(row + 7, 4, 76); }

// The total interest of the plain schedule of `amount` paying `payment` at `rate`, from the
// engine, for 30 years of 12 payments.
double ScheduleInterest(double amount, double payment, double rate) {
  FixedLoan loan{amount, rate, 30, 12, 360, 0, 0};
  const Schedule schedule = BuildStandardSchedule(loan, payment, rate);
  ApplyToCurrentLoan(schedule, loan);
  EXPECT_EQ(loan.PaymentCount, 360);
  return schedule.TotalInterest();
}

TEST(LoanComparison, TwoOffersWithTheStartValues) {
  auto run = RunSession(kOpen);
  ASSERT_TRUE(run->exhausted);
  const std::string frame = run->Text(7, 3, 77);
  const std::string title = "╔[ Discount Points vs Interest Rates ]═";
  EXPECT_EQ(frame.substr(0, title.size()), title);
  EXPECT_EQ(WindowRow(*run, 2), std::string(" ") + "           Loan Amount: " + "  95000.00" +
                                    "     " + "    Term of Loan: " + " 30" + " " + "Years" +
                                    std::string(6, ' '));
  EXPECT_EQ(WindowRow(*run, 4), std::string(20, ' ') + "┌" + Repeat("─", 7) + " Loan 1 " +
                                    Repeat("─", 7) + "┐ ┌" + Repeat("─", 8) + " Loan 2 " +
                                    Repeat("─", 6) + "┐" + std::string(4, ' '));
  EXPECT_EQ(WindowRow(*run, 7), std::string(30, ' ') + Repeat("─", 12) + std::string(14, ' ') +
                                    Repeat("─", 11) + std::string(6, ' '));
  // Loan 95000, 30 years, loan 1 at 10.5 % with 2 points, loan 2 at 9.5 % with 3, points
  // spread over 8 years.
  EXPECT_EQ(WindowRow(*run, 5), std::string("  ") + "         Points: " + "    " + " 2.0" + " %" +
                                    "  " + "  1,900.00" + std::string(7, ' ') + " 3.0" + " %" +
                                    "  " + "  2,850.00" + std::string(7, ' '));
  EXPECT_EQ(WindowRow(*run, 9), std::string(" ") + "   Monthly Payment: " + std::string(10, ' ') +
                                    "   $869.01" + std::string(15, ' ') + "   $798.82" +
                                    std::string(7, ' '));
  EXPECT_EQ(WindowRow(*run, 10), std::string(" ") + "Effective Interest: " + "10.750" + " %" +
                                     std::string(17, ' ') + " 9.875" + " %" + std::string(19, ' '));
  EXPECT_EQ(WindowRow(*run, 12),
            std::string(25, ' ') + "Esc to return to Main Menu." + std::string(21, ' '));
  // Each total is the interest of the loan's own 360-row schedule plus its points cost.
  const double interest1 = ScheduleInterest(95000, 869.01, 10.5);
  const double interest2 = ScheduleInterest(95000, 798.82, 9.5);
  EXPECT_EQ(run->Text(13, 33, 44), FormatMoney(interest1, 12, 2, false));
  EXPECT_EQ(run->Text(13, 58, 69), FormatMoney(interest2, 12, 2, false));
  EXPECT_EQ(run->Text(15, 33, 44), FormatMoney(interest1 + 1900, 12, 2, false));
  EXPECT_EQ(run->Text(15, 58, 69), FormatMoney(interest2 + 2850, 12, 2, false));
  // Colours: results LabelColor on red, fields NormalColor on blue, box lines HeadingColor.
  EXPECT_EQ(run->Attr(44, 12), 0x4B);
  EXPECT_EQ(run->Attr(69, 16), 0x4B);
  EXPECT_EQ(run->Attr(30, 13), 0x17);
  EXPECT_EQ(run->Attr(24, 11), 0x4E);
  EXPECT_EQ(run->Attr(40, 14), 0x4E);
  EXPECT_EQ(run->Attr(8, 12), 0x47);
}

TEST(LoanComparison, StateLeftBehind) {
  auto run = RunSession(std::string(kOpen) + "{Esc}");
  ASSERT_TRUE(run->exhausted);
  const Workspace& ws = run->ws;
  // Loan 2's schedule was built last; nothing the schedule screens may reuse.
  EXPECT_FALSE(ws.tables.ScheduleBuilt);
  EXPECT_DOUBLE_EQ(ws.tables.Last[1].Payment, 798.82);
  EXPECT_DOUBLE_EQ(ws.loan.PeriodRate, 9.5 / 1200);
  EXPECT_EQ(ws.loan.PaymentCount, 360);
  EXPECT_DOUBLE_EQ(ws.loan.RegularPayment, 869.01);
  EXPECT_DOUBLE_EQ(ws.comparison.Loan2Payment, 798.82);
  EXPECT_EQ(run->Attr(3, 9), 0x70);  // back on the menu, item 3 highlighted
}

TEST(LoanComparison, TermUpTo85Years) {
  auto base = RunSession(kOpen);
  ASSERT_TRUE(base->exhausted);
  // 85.9 is taken as 85.
  auto accepted = RunSession(std::string(kOpen) + "\r85.9\r");
  ASSERT_TRUE(accepted->exhausted);
  EXPECT_EQ(accepted->ws.loan.TermYears, 85);
  EXPECT_EQ(WindowRow(*accepted, 12), WindowRow(*base, 12));
  EXPECT_EQ(accepted->bells(), base->bells());
  // 86 is refused with the bell and a blinking message over the key line.
  auto refused = RunSession(std::string(kOpen) + "\r86\r");
  ASSERT_TRUE(refused->exhausted);
  EXPECT_EQ(refused->ws.loan.TermYears, 30);
  EXPECT_EQ(refused->bells(), base->bells() + 1);
  EXPECT_EQ(WindowRow(*refused, 12),
            std::string(25, ' ') + "Max 85 years               " + std::string(21, ' '));
  EXPECT_EQ(refused->Attr(29, 19), 0xCE);
  EXPECT_EQ(refused->Attr(55, 19), 0xCE);
  EXPECT_EQ(refused->Text(9, 62, 64), " 30");
  // Back to the term (Left at field 3's edge) and confirming 30 again restores the key line.
  auto restored = RunSession(std::string(kOpen) + "\r86\r{Left}\r");
  ASSERT_TRUE(restored->exhausted);
  EXPECT_EQ(WindowRow(*restored, 12), WindowRow(*base, 12));
  EXPECT_EQ(restored->Attr(29, 19), 0x4E);
  EXPECT_EQ(restored->Attr(33, 19), 0x47);
}

// A loan is rebuilt only when one of its own inputs, the amount or the term changed. Loan 4.00
// over 3 years shows it: loan 1's schedule pays off after 33 of the 36 payments, so when both
// loans are rebuilt in one pass loan 2's payment is figured over those 33 (0.14); rebuilt alone
// it is figured over the full 36 (0.13).
TEST(LoanComparison, EachLoanRebuiltOnlyWhenItsInputsChange) {
  const std::string small = std::string(kOpen) + "\r3\r{Up}4\r";  // now on field 2
  struct Case {
    const char* name;
    std::string keys;
    const char* loan2_payment;
    double period_rate;  // of the schedule built last
  };
  const Case cases[] = {
      {"amount and term rebuild both", small, "     $0.14", 9.5 / 1200},
      {"loan 2's points rebuild loan 2 alone", small + "\r\r4\r", "     $0.13", 9.5 / 1200},
      {"loan 2's rate, unchanged, rebuilds nothing", small + "\r\r\r\r9.5\r", "     $0.14",
       9.5 / 1200},
      {"loan 1's points rebuild loan 1 alone", small + "\r2.5\r", "     $0.14", 10.5 / 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->Text(16, 60, 69), c.loan2_payment);
    EXPECT_DOUBLE_EQ(run->ws.loan.PeriodRate, c.period_rate);
    EXPECT_FALSE(run->ws.tables.ScheduleBuilt);
  }
  // Loan 1's points cost and effective interest follow its points: 2.5 % of 4.00, 2.5 / 8.
  auto run = RunSession(small + "\r2.5\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(12, 35, 44), "      0.10");
  EXPECT_EQ(run->Text(17, 25, 30), "10.813");
  EXPECT_DOUBLE_EQ(run->ws.closing.LoanDiscountPercent, 2.5);
}

TEST(LoanComparison, TwoColumnFieldOrder) {
  struct FieldPlace {
    int row, first, last;
  };
  // Screen places of the six fields: loan 1 on the left (1, 3, 5), loan 2 on the right.
  constexpr std::array<FieldPlace, 6> kPlaces = {
      {{9, 29, 38}, {9, 62, 64}, {12, 27, 30}, {12, 52, 55}, {13, 25, 30}, {13, 50, 55}}};
  struct Case {
    const char* keys;
    int field;
  };
  const Case cases[] = {
      {"", 1},
      {"{Up}", 5},
      {"\r{Up}", 6},
      {"{Up}{Down}", 1},
      {"\r{Up}{Down}", 2},
      {"{Left}{Left}", 6},
      {"{Down}{Down}", 5},
      {"\r\r\r\r\r", 6},
      {"\t\t\t\t\t\t", 1},
      {"\t\t{ShiftTab}", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(std::string(kOpen) + c.keys);
    ASSERT_TRUE(run->exhausted);
    const CursorState cursor = run->console.cursor();
    const FieldPlace& p = kPlaces[c.field - 1];
    EXPECT_EQ(cursor.row, p.row);
    EXPECT_GE(cursor.column, p.first);
    EXPECT_LE(cursor.column, p.last);
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Loan 1 at 99.99 %: its payment of 7,915.88 is exactly the first month's interest, so it is never
// paid off. Its totals are blank, the key line says why with the bell, and loan 2 still gets its
// payment over the 360 payments of the term (not over a count of 0).
TEST(LoanComparison, ALoanThatIsNeverPaidOffHasNoTotals) {
  auto base = RunSession(kOpen);
  auto run = RunSession(std::string(kOpen) + "{Up}99.99\r");  // loan 1's rate
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.loan.RegularPayment, 7915.88);
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_DOUBLE_EQ(run->ws.comparison.Loan2Payment, 798.82);
  EXPECT_EQ(run->bells(), base->bells() + 1);
  EXPECT_EQ(run->Text(13, 33, 44), std::string(12, ' '));
  EXPECT_EQ(run->Text(15, 33, 44), std::string(12, ' '));
  EXPECT_EQ(run->Text(13, 58, 69), base->Text(13, 58, 69));  // loan 2 keeps its totals
  EXPECT_EQ(WindowRow(*run, 12),
            std::string(25, ' ') + "ERROR - Never Paid Off     " + std::string(21, ' '));
}

}  // namespace
}  // namespace quill
