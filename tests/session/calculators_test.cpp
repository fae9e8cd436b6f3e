// The fixed-rate windows (menu items 4, 5, 7), the balance window (item 6) and the
// adjustable-rate payments window (item 9), run through the main menu.
#include <gtest/gtest.h>

#include <string>

#include "screen/format.h"
#include "support/session.h"

namespace quill {
namespace {

// Keys from the menu's first item into each window.
const std::string kPayment = OpenItem(4);
const std::string kNumberOfPayments = OpenItem(5);
const std::string kBalance = OpenItem(6);
const std::string kLoanAmount = OpenItem(7);
const std::string kSchedule = OpenItem(8);
const std::string kArm = OpenItem(9);

// Default colours: NormalColor 7, HeadingColor 14, LabelColor 11, PopupBackground 4,
// WindowBackground 1.
constexpr std::uint8_t kLabel = 0x47;       // NormalColor on PopupBackground
constexpr std::uint8_t kField = 0x17;       // NormalColor on WindowBackground
constexpr std::uint8_t kResult = 0x4B;      // LabelColor on PopupBackground
constexpr std::uint8_t kHeading = 0x4E;     // HeadingColor on PopupBackground
constexpr std::uint8_t kBlinking = 0xCE;    // HeadingColor + 128 on PopupBackground
constexpr std::uint8_t kBlinkLabel = 0xCB;  // LabelColor + 128 on PopupBackground

// Interiors: the fixed-rate windows 25..55 x 9..19, the balance window 25..55 x 7..21, the
// adjustable-rate window 5..75 x 9..19.
std::string FixedRow(const SessionRun& run, int row) { return run.Text(row + 8, 25, 55); }
std::string BalanceRow(const SessionRun& run, int row) { return run.Text(row + 6, 25, 55); }
std::string ArmRow(const SessionRun& run, int row) { return run.Text(row + 8, 5, 75); }

std::unique_ptr<SessionRun> RunWithPaymentsPerYear(const std::string& keys, int perYear) {
  auto run = PrepareSession(keys);
  run->ws.loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
  RunPrepared(*run);
  return run;
}

void ExpectCursorIn(const SessionRun& run, int row, int first_column, int last_column) {
  const CursorState cursor = run.console.cursor();
  EXPECT_EQ(cursor.row, row);
  EXPECT_GE(cursor.column, first_column);
  EXPECT_LE(cursor.column, last_column);
}

TEST(FixedRateWindows, PaymentWindowLayoutWithTheStartValues) {
  auto run = RunSession(kPayment);
  ASSERT_TRUE(run->exhausted);
  const std::string title = "╔[ Monthly Payment ]═";
  EXPECT_EQ(run->Text(8, 24, 56).substr(0, title.size()), title);
  EXPECT_EQ(FixedRow(*run, 1), std::string(31, ' '));
  EXPECT_EQ(FixedRow(*run, 2), "      Loan Amount:   95000.00  ");
  EXPECT_EQ(FixedRow(*run, 4), "  Yearly Interest: 10.500 %    ");
  EXPECT_EQ(FixedRow(*run, 6), "     Term of Loan:  30  Years  ");
  // 95000 at 10.5 % over 360 months: exact annuity 869.0023, raised to the next cent.
  EXPECT_EQ(FixedRow(*run, 8), " Monthly Payments:     869.01  ");
  EXPECT_EQ(FixedRow(*run, 10), "  Esc to return to Main Menu.  ");
  EXPECT_EQ(run->Attr(26, 10), kLabel);
  EXPECT_EQ(run->Attr(44, 10), kField);
  EXPECT_EQ(run->Attr(44, 14), kField);
  EXPECT_EQ(run->Attr(44, 16), kResult);  // the payment stands out
  EXPECT_EQ(run->Attr(53, 16), kResult);
  EXPECT_EQ(run->Attr(51, 12), kLabel);    // "%"
  EXPECT_EQ(run->Attr(27, 18), kHeading);  // "Esc "
  EXPECT_EQ(run->Attr(31, 18), kLabel);
  EXPECT_EQ(run->Attr(24, 12), kHeading);  // frame
  ExpectCursorIn(*run, 10, 44, 53);        // editing the loan amount
  EXPECT_EQ(run->bells(), 0);
}

TEST(FixedRateWindows, EachWindowShowsWhatItSolvesFor) {
  struct Case {
    const char* name;
    std::string keys;
    const char* title;
    int row, first, last;  // screen cells of the computed value
    const char* shown;
  };
  const Case cases[] = {
      // Payment window, start values: 869.01 (row 8 of the window, from column 20).
      {"payment", kPayment, "╔[ Monthly Payment ]═", 16, 44, 53, "    869.01"},
      // Yearly interest 0: 95000 / 360 = 263.888..., raised to the next cent.
      {"payment at 0 %", std::string(kPayment) + "\r0\r", "╔[ Monthly Payment ]═", 16, 44, 53,
       "    263.89"},
      // 869.01 at 10.5 % over 30 years repays 95000.84.
      {"loan amount", kLoanAmount, "╔[ Calculate Loan Amount ]═", 10, 44, 53, "  95000.84"},
      // 95000 at 10.5 % with 869.01 a month: 360 payments, over the term shown there.
      {"number of payments", kNumberOfPayments, "╔[ Number of Payments ]═", 14, 44, 47, " 360"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    const std::string title = c.title;
    EXPECT_EQ(run->Text(8, 24, 56).substr(0, title.size()), title);
    EXPECT_EQ(run->Text(c.row, c.first, c.last), c.shown);
    EXPECT_EQ(run->Attr(c.first, c.row), kResult);
    EXPECT_EQ(run->Attr(c.last, c.row), kResult);
    EXPECT_EQ(run->bells(), 0);
  }
}

TEST(FixedRateWindows, NumberOfPaymentsReplacesTheTermLine) {
  auto run = RunSession(kNumberOfPayments);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(FixedRow(*run, 6), "  Number Payments:  360        ");
  EXPECT_EQ(run->Attr(48, 14), kLabel);
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->ws.loan.TermYears, 30);
  // The rows the window does not compute keep the field colours.
  EXPECT_EQ(run->Attr(44, 16), kField);
  EXPECT_EQ(run->Attr(44, 10), kField);
}

TEST(FixedRateWindows, NegativeInterestIsRefusedOnlyByThePaymentWindow) {
  struct Case {
    const char* name;
    std::string keys;
    int bells;
    double rate;
    int row, first, last;  // the computed value
    const char* shown;
    const char* key_line;  // window row 10 from column 3
  };
  const Case cases[] = {
      {"payment", std::string(kPayment) + "\r-1\r", 1, 10.5, 12, 44, 49, "10.500",
       "ERROR - Negative Interest   "},
      // A negative rate gives no interest: 360 * 869.01.
      {"loan amount", std::string(kLoanAmount) + "-1\r", 0, -1, 10, 44, 53, " 312843.60",
       "Esc to return to Main Menu. "},
      // 95000 / 869.01 = 109.3 payments: 110, the last one smaller; 9 whole years.
      {"number of payments", std::string(kNumberOfPayments) + "\r-1\r", 0, -1, 14, 44, 47, " 110",
       "Esc to return to Main Menu. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    EXPECT_DOUBLE_EQ(run->ws.loan.YearlyRate, c.rate);
    EXPECT_EQ(run->Text(c.row, c.first, c.last), c.shown);
    EXPECT_EQ(run->Text(18, 27, 54), c.key_line);
    EXPECT_EQ(run->Attr(27, 18), c.bells ? kBlinking : kHeading);
    EXPECT_EQ(run->Attr(54, 18), c.bells ? kBlinking : kHeading);
  }
  auto count = RunSession(std::string(kNumberOfPayments) + "\r-1\r");
  EXPECT_EQ(count->ws.loan.TermYears, 9);
}

// The term is refused when it would take 1025 payments or more, tested on the typed value
// before it is cut to whole years. The term field is three characters wide, so a fraction of a
// year is typed with 125 payments a year: 8.1 years are 1012.5 payments, 8.2 years 1025.
TEST(FixedRateWindows, TermOfMoreThan1024PaymentsIsRefused) {
  struct Case {
    const char* name;
    std::string keys;
    int per_year;
    int term;          // TermYears afterwards
    const char* line;  // window row 10 from column 3
  };
  const std::string payment_term = std::string(kPayment) + "{Up}";
  const std::string amount_term = std::string(kLoanAmount) + "\r";
  const Case cases[] = {
      {"payment, 85 years", payment_term + "85\r", 12, 85, "Esc to return to Main Menu."},
      {"payment, 86 years", payment_term + "86\r", 12, 30, "ERROR - Max 1024 Payments  "},
      {"payment, 8.1 years", payment_term + "8.1", 125, 8, "Esc to return to Main Menu."},
      {"payment, 8.2 years", payment_term + "8.2", 125, 30, "ERROR - Max 1024 Payments  "},
      {"loan amount, 85 years", amount_term + "85\r", 12, 85, "Esc to return to Main Menu."},
      {"loan amount, 86 years", amount_term + "86\r", 12, 30, "Max 1024 payments"},
      {"loan amount, 8.1 years", amount_term + "8.1", 125, 8, "Esc to return to Main Menu."},
      {"loan amount, 8.2 years", amount_term + "8.2", 125, 30, "Max 1024 payments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunWithPaymentsPerYear(c.keys, c.per_year);
    ASSERT_TRUE(run->exhausted);
    const bool refused = c.term == 30;
    EXPECT_EQ(run->bells(), refused ? 1 : 0);
    EXPECT_EQ(run->ws.loan.TermYears, c.term);
    EXPECT_EQ(run->ws.loan.PaymentCount, c.term * c.per_year);  // the next pass's count
    const std::string line = c.line;
    EXPECT_EQ(run->Text(18, 27, 26 + static_cast<int>(line.size())), line);
    EXPECT_EQ(run->Attr(27, 18), refused ? kBlinking : kHeading);
    EXPECT_EQ(run->Text(14, 44, 46), refused ? " 30" : FormatInteger(c.term, 3));
  }
}

TEST(FixedRateWindows, HowLongARefusalMessageStays) {
  // The payment window puts its key line back after the next confirmed field.
  auto payment = RunSession(std::string(kPayment) + "{Up}86\r\r");
  ASSERT_TRUE(payment->exhausted);
  EXPECT_EQ(payment->Text(18, 27, 54), "Esc to return to Main Menu. ");
  EXPECT_EQ(payment->Attr(27, 18), kHeading);
  // The loan-amount window keeps the message through other fields, until a valid term. The
  // message is shorter than the key line it is written over, and nothing of that remains.
  auto amount = RunSession(std::string(kLoanAmount) + "\r86\r\r\r");
  ASSERT_TRUE(amount->exhausted);
  EXPECT_EQ(amount->Text(18, 25, 55), "  Max 1024 payments            ");
  EXPECT_EQ(amount->Attr(43, 18), kBlinking);
  EXPECT_EQ(amount->Attr(44, 18), kBlinking);
  auto fixed = RunSession(std::string(kLoanAmount) + "\r86\r\r\r25\r");
  ASSERT_TRUE(fixed->exhausted);
  EXPECT_EQ(fixed->Text(18, 27, 53), "Esc to return to Main Menu.");
  EXPECT_EQ(fixed->ws.loan.TermYears, 25);
}

TEST(FixedRateWindows, FromAScheduleScreenTheFooterReadsToContinue) {
  auto run = RunSession(kSchedule);
  ASSERT_TRUE(run->exhausted);
  const std::string title = "╔[Amortization Schedule]═";
  EXPECT_EQ(run->Text(8, 24, 56).substr(0, title.size()), title);
  EXPECT_EQ(FixedRow(*run, 10), "  Esc to Continue.             ");
  EXPECT_EQ(run->Attr(27, 18), kHeading);
  EXPECT_EQ(run->Attr(31, 18), kLabel);
  // The key line put back after a confirmed field says the same.
  auto rewritten = RunSession(std::string(kSchedule) + "{Up}86\r\r");
  ASSERT_TRUE(rewritten->exhausted);
  EXPECT_EQ(rewritten->Text(18, 27, 42), "Esc to Continue.");
  EXPECT_EQ(rewritten->Attr(27, 18), kHeading);
  EXPECT_EQ(rewritten->Attr(31, 18), kLabel);
}

TEST(FixedRateWindows, FieldOrderWraps) {
  struct Case {
    std::string keys;
    int row, first, last;  // the field being edited
  };
  const Case cases[] = {
      {std::string(kPayment) + "{Up}", 14, 44, 46},    // Up on field 1: the term
      {std::string(kPayment) + "{Up}\r", 10, 44, 53},  // Enter on field 3: field 1
      {std::string(kPayment) + "\t{Down}", 14, 44, 46},
      {std::string(kPayment) + "\t{Down}{PgDn}", 10, 44, 53},  // every other key moves on
      {std::string(kPayment) + "{Up}{Up}", 12, 44, 49},
      {kLoanAmount, 12, 44, 49},                        // the rate comes first
      {std::string(kLoanAmount) + "{Up}", 16, 44, 53},  // the payment is last
      {std::string(kNumberOfPayments) + "{Up}", 16, 44, 53},
      {std::string(kNumberOfPayments) + "{Up}\r", 10, 44, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    ExpectCursorIn(*run, c.row, c.first, c.last);
  }
}

TEST(FixedRateWindows, EscStoresTheValueWithoutAnotherPass) {
  auto run = RunSession(std::string(kPayment) + "100000{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_DOUBLE_EQ(run->ws.loan.LoanAmount, 100000);
  EXPECT_DOUBLE_EQ(run->ws.loan.RegularPayment, 869.01);  // of the last pass, 95000
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->Attr(3, 15), 0x70);  // back on the menu, item 4 highlighted
  // The window is gone: the screen is the menu's with item 4 highlighted.
  auto menu = RunSession(Highlight(4));
  EXPECT_EQ(run->console.Dump(), menu->console.Dump());
}

TEST(FixedRateWindows, NoPaymentsRingTheBellAndShowZero) {
  // A term of 0 years: no payments, so no payment.
  auto term = RunSession(std::string(kPayment) + "{Up}0\r");
  ASSERT_TRUE(term->exhausted);
  EXPECT_EQ(term->bells(), 1);
  EXPECT_EQ(term->Text(16, 44, 53), "      0.00");
  // 800 a month does not cover the first month's interest of 831.25.
  auto count = RunSession(std::string(kNumberOfPayments) + "{Up}800\r");
  ASSERT_TRUE(count->exhausted);
  EXPECT_EQ(count->bells(), 1);
  // No count is shown or stored: the window says why on its key line.
  EXPECT_EQ(count->Text(14, 44, 47), "    ");
  EXPECT_EQ(count->ws.loan.TermYears, 30);
  EXPECT_EQ(count->ws.loan.PaymentCount, 360);
  EXPECT_EQ(count->Text(18, 27, 54), "ERROR - Never Paid Off      ");
  EXPECT_EQ(count->Attr(27, 18), kBlinking);
}

TEST(BalanceWindow, LayoutAtOpening) {
  auto run = RunSession(kBalance);
  ASSERT_TRUE(run->exhausted);
  const std::string title = "╔[ Balance on Loan ]═";
  EXPECT_EQ(run->Text(6, 24, 56).substr(0, title.size()), title);
  EXPECT_EQ(BalanceRow(*run, 2), "       Loan Amount:   95000.00 ");
  EXPECT_EQ(BalanceRow(*run, 4), "   Yearly Interest: 10.500 %   ");
  EXPECT_EQ(BalanceRow(*run, 6), "   Number Payments: 360        ");
  EXPECT_EQ(BalanceRow(*run, 8), "    Payment Number:  12        ");
  EXPECT_EQ(BalanceRow(*run, 10), "  Monthly Payments:     869.01 ");
  // 95000 at 10.5 % over 360 payments, after payment 12.
  EXPECT_EQ(BalanceRow(*run, 12), " Remaining Balance:   94525.36 ");
  EXPECT_EQ(BalanceRow(*run, 14), " Esc  to return to Main Menu.  ");
  EXPECT_EQ(run->Attr(45, 8), kField);
  EXPECT_EQ(run->Attr(45, 14), kField);
  EXPECT_EQ(run->Attr(45, 16), kResult);
  EXPECT_EQ(run->Attr(54, 18), kResult);
  EXPECT_EQ(run->Attr(26, 18), kLabel);
  EXPECT_EQ(run->Attr(26, 20), kHeading);
  EXPECT_EQ(run->Attr(30, 20), kLabel);
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->bells(), 0);
}

TEST(BalanceWindow, BalanceAfterPaymentK) {
  struct Case {
    const char* k;
    const char* balance;
    bool fills;  // three digits fill the field and end the edit
  };
  // 95000 at 10.5 % over 360 payments of 869.01.
  const Case cases[] = {
      {"359", "    861.47", true},
      {"180", "  78615.06", true},
      {"0", "  95000.84", false},  // the principal that the rounded-up payment repays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    // Up on field 1 wraps to field 4, the payment number.
    auto run = RunSession(std::string(kBalance) + "{Up}" + c.k + (c.fills ? "" : "\r"));
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->Text(18, 45, 54), c.balance);
    EXPECT_EQ(run->Text(14, 45, 47), FormatInteger(std::stoi(c.k), 3));
    EXPECT_EQ(run->bells(), 0);
    ExpectCursorIn(*run, 8, 45, 54);  // field 4 wrapped to field 1
  }
}

TEST(BalanceWindow, RefusalsNameTheLimitAndKeepTheField) {
  struct Case {
    const char* name;
    const char* keys;  // typed in the window
    int bells;
    const char* line;  // window row 14 from column 2
    std::uint8_t attr;
    const char* count;  // window row 6 from column 21
    const char* k;      // window row 8 from column 21
    int cursor_row;
  };
  const Case cases[] = {
      {"K of 360", "{Up}360", 1, "Max payment number: 359      ", kBlinkLabel, "360", " 12", 14},
      // A count of 99, then K 99 left with Up: back to field 2.
      {"then Up", "{Up}{Up}99\r99{Up}", 1, "Max payment number: 98      ", kBlinkLabel, " 99",
       " 12", 10},
      {"then a valid K", "{Up}360359", 1, "Esc  to return to Main Menu. ", kHeading, "360", "359",
       8},
      {"count of 12", "{Up}{Up}12\r", 1, "Min 13 payments            ", kBlinkLabel, "360", " 12",
       12},
      {"then Up", "{Up}{Up}12{Up}", 1, "Min 13 payments            ", kBlinkLabel, "360", " 12", 8},
      {"then a valid count", "{Up}{Up}12\r13\r", 1, "Esc  to return to Main Menu.", kHeading, " 13",
       " 12", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    auto run = RunSession(std::string(kBalance) + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    const std::string line = c.line;
    EXPECT_EQ(run->Text(20, 26, 25 + static_cast<int>(line.size())), line);
    EXPECT_EQ(run->Attr(26, 20), c.attr);
    EXPECT_EQ(run->Text(12, 45, 47), c.count);
    EXPECT_EQ(run->Text(14, 45, 47), c.k);
    EXPECT_EQ(run->console.cursor().row, c.cursor_row);
  }
}

TEST(BalanceWindow, TheTermFollowsTheCount) {
  auto run = RunSession(std::string(kBalance) + "{Up}{Up}100{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.PaymentCount, 100);
  EXPECT_EQ(run->ws.loan.TermYears, 8);  // 100 div 12
  EXPECT_EQ(run->Attr(3, 17), 0x70);     // back on the menu, item 6 highlighted
}

TEST(BalanceWindow, ALoanOfTwelvePaymentsOpensWithKTooLarge) {
  auto run = PrepareSession(kBalance);
  run->ws.loan.TermYears = 1;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(run->Text(12, 45, 47), " 12");
  EXPECT_EQ(run->Text(18, 45, 54), "      0.00");
}

TEST(ArmPaymentsWindow, LayoutAndTheThreePayments) {
  auto run = RunSession(kArm);
  ASSERT_TRUE(run->exhausted);
  const std::string title = "╔[ Adjustable Rate Mortgage ]═";
  EXPECT_EQ(run->Text(8, 4, 76).substr(0, title.size()), title);
  EXPECT_EQ(ArmRow(*run, 2),
            "            Loan Amount:   95000.00         Term of Loan:  30 Years    ");
  // 95000 over 360 months at 7 %, at 7 + 2 = 9 % and at the 13 % cap.
  EXPECT_EQ(ArmRow(*run, 4),
            "    First Year Interest:  7.000 %        Monthly Payment:     632.04   ");
  EXPECT_EQ(ArmRow(*run, 6),
            "    Max Yearly Increase:  2.000 %        Monthly Payment:     764.40   ");
  EXPECT_EQ(ArmRow(*run, 8),
            "  Lifetime Interest Cap: 13.000 %        Monthly Payment:   1,050.89   ");
  EXPECT_EQ(ArmRow(*run, 10),
            std::string(24, ' ') + "Esc to return to Main Menu." + std::string(20, ' '));
  EXPECT_EQ(run->Attr(30, 10), kField);
  EXPECT_EQ(run->Attr(63, 10), kField);  // the term
  EXPECT_EQ(run->Attr(30, 16), kField);
  EXPECT_EQ(run->Attr(63, 12), kResult);
  EXPECT_EQ(run->Attr(72, 16), kResult);
  EXPECT_EQ(run->Attr(46, 12), kLabel);
  EXPECT_EQ(run->Attr(29, 18), kHeading);
  EXPECT_EQ(run->Attr(33, 18), kLabel);
  EXPECT_DOUBLE_EQ(run->ws.arm.ArmFirstPayment, 632.04);
  EXPECT_EQ(run->bells(), 0);
}

TEST(ArmPaymentsWindow, FieldOrderInTwoColumns) {
  struct Case {
    const char* keys;
    int row, first, last;
  };
  // Field 1 the amount (row 10, 30-39), 2 the term (row 10, 63-65), 3-5 the rates (rows 12,
  // 14, 16, 30-35).
  const Case cases[] = {
      {"", 10, 30, 39},
      {"{Down}", 12, 30, 35},        // Down on field 1: straight down to field 3
      {"{Down}{Up}", 10, 30, 39},    // Up on field 3: straight up to field 1
      {"{Left}{Left}", 16, 30, 35},  // Left at the amount's first position: field 5
      {"{Up}", 16, 30, 35},          // Up on field 1 wraps to field 5
      {"{Up}\r", 10, 30, 39},        // Enter on field 5 wraps to field 1
      {"\t", 10, 63, 65},
      {"\t{Up}", 10, 30, 39},        // Up on field 2: field 1
      {"\t{Down}", 12, 30, 35},      // Down on field 2: field 3
      {"{Down}{Left}", 10, 63, 65},  // Left on field 3 goes back to field 2
      {"{Down}\r\r", 16, 30, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(std::string(kArm) + c.keys);
    ASSERT_TRUE(run->exhausted);
    ExpectCursorIn(*run, c.row, c.first, c.last);
  }
}

TEST(ArmPaymentsWindow, RefusedTermAndRates) {
  struct Case {
    const char* name;
    const char* keys;
    int bells;
    const char* line;  // window row 10 from column 25
    std::uint8_t attr;
    int term;
    double first_rate, cap;
    int row;              // a payment's screen row (12, 14, 16)
    const char* payment;  // shown there
  };
  const Case cases[] = {
      // 86 years of 12 payments are 1032: refused, the message does not blink.
      {"86 years", "\r86\r", 1, "ERROR - Max 1024 Payments  ", kHeading, 30, 7, 13, 12,
       "    632.04"},
      {"85 years", "\r85\r", 0, "Esc to return to Main Menu.", kHeading, 85, 7, 13, 12,
       "    555.64"},
      {"negative first rate", "{Down}-1\r", 1, "ERROR - Negative Interest    ", kBlinking, 30, 7,
       13, 12, "    632.04"},
      {"negative cap", "{Up}-1\r", 1, "ERROR - Negative Interest    ", kBlinking, 30, 7, 13, 16,
       "  1,050.89"},
      // A rate of 0: 95000 / 360 raised to the next cent.
      {"first rate 0", "{Down}0\r", 0, "Esc to return to Main Menu.", kHeading, 30, 0, 13, 12,
       "    263.89"},
      {"cap 0", "{Up}0\r", 0, "Esc to return to Main Menu.", kHeading, 30, 7, 0, 16, "    263.89"},
      // The next confirmed field puts the key line back.
      {"then Enter", "\r86\r\r", 1, "Esc to return to Main Menu.", kHeading, 30, 7, 13, 12,
       "    632.04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSession(std::string(kArm) + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->bells(), c.bells);
    const std::string line = c.line;
    EXPECT_EQ(run->Text(18, 29, 28 + static_cast<int>(line.size())), line);
    EXPECT_EQ(run->Attr(29, 18), c.attr);
    EXPECT_EQ(run->ws.loan.TermYears, c.term);
    EXPECT_DOUBLE_EQ(run->ws.arm.ArmInitialRate, c.first_rate);
    EXPECT_DOUBLE_EQ(run->ws.arm.ArmRateCap, c.cap);
    EXPECT_EQ(run->Text(c.row, 63, 72), c.payment);
  }
}

}  // namespace
}  // namespace quill
