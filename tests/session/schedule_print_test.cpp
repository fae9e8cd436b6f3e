// Printing the amortization schedule from menu item 8: the printer prompt, its refusals, the
// printed bytes page by page, Esc while printing and a printer that fails part-way. Reference:
// the default loan (95,000.00 at 10.500 % for 30 years, payment 869.01) on 5 March 1992.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "print_pages.h"
#include "screen/format.h"
#include "support/session.h"

namespace quill {
namespace {

const std::string kViewer = OpenItem(8) + "{Esc}";

const std::string kPaymentOne =
    "      1      869.01     831.25      37.76            831.25         94,962.24";

// The eight header lines of page `page` of the default loan's printout.
std::vector<std::string> DefaultHeader(int page, const std::string& date = "03/05/1992") {
  return {
      "Date: " + date + " " + std::string(14, ' ') + "Amortization Schedule" +
          std::string(21, ' ') + "Page " + std::to_string(page),
      "                      Quillbank ",
      " ",
      "      Amount of Loan:     $95,000.00        Term of Loan:   30 Years",
      " ",
      "     Monthly Payments:       $869.01         Yearly Interest: 10.500 %",
      " ",
      "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance",
  };
}

SessionOptions PrinterOff() {
  SessionOptions options;
  options.printer_on = false;
  return options;
}

std::vector<std::string> First(const std::vector<std::string>& lines, std::size_t n) {
  return {lines.begin(), lines.begin() + static_cast<long>(std::min(n, lines.size()))};
}

TEST(SchedulePrint, PromptWindowAndEscPrintsNothing) {
  auto open = RunSession(kViewer + "{F1}");
  ASSERT_TRUE(open->exhausted);
  EXPECT_EQ(open->bells(), 1);  // the prompt beeps as it opens
  EXPECT_EQ(open->Text(14, 9, 28), "╔[ Print Schedule ]═");
  EXPECT_EQ(open->Text(15, 10, 70),
            Pad("   Get Printer Ready. Hit any Key to Print, <Esc> to Abort.", 61));
  EXPECT_EQ(open->Attr(9, 15), 0x4F);   // frame: WindowForeground on PopupBackground
  EXPECT_EQ(open->Attr(13, 15), 0x4B);  // text: LabelColor on PopupBackground
  EXPECT_EQ(open->Attr(72, 16), 0x08);  // shadow

  auto before = RunSession(kViewer);
  auto run = RunSession(kViewer + "{F1}{Esc}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->printer.bytes(), "");
  EXPECT_EQ(run->printer.opens, 0);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(run->console.Dump(), before->console.Dump());
  EXPECT_EQ(run->Attr(6, 11), 0x0E);  // the page is drawn again in HeadingColor

  // The viewer goes on: PgDn pages, Esc leaves.
  auto next = RunSession(kViewer + "{F1}{Esc}{PgDn}");
  EXPECT_EQ(next->Text(11, 3, 6), "  13");
}

TEST(SchedulePrint, PrinterOffEveryKeyButEscBeeps) {
  auto off = RunSession(kViewer + "{F1}a\r{PgDn}{F1} ", PrinterOff());
  ASSERT_TRUE(off->exhausted);
  EXPECT_EQ(off->bells(), 6);  // the prompt's own beep and one for each of the five keys
  // The window's line says why the printer is not ready.
  EXPECT_EQ(off->Text(15, 10, 70), Pad(" Cannot open the test printer: it is switched off", 61));
  EXPECT_EQ(off->printer.opens, 0);

  auto before = RunSession(kViewer, PrinterOff());
  auto esc = RunSession(kViewer + "{F1}ab{Esc}", PrinterOff());
  ASSERT_TRUE(esc->exhausted);
  EXPECT_EQ(esc->bells(), 3);
  EXPECT_EQ(esc->printer.bytes(), "");
  EXPECT_EQ(esc->console.Dump(), before->console.Dump());
}

TEST(SchedulePrint, DefaultLoanPrintout) {
  auto before = RunSession(kViewer);
  auto run = RunSession(kViewer + "{F1}x");
  ASSERT_TRUE(run->exhausted);
  const std::string& out = run->printer.bytes();
  EXPECT_EQ(run->printer.opens, 1);
  EXPECT_EQ(run->printer.closes, 1);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(run->console.Dump(), before->console.Dump());  // the printing window is gone

  // 360 payments at 51 a page: 7 full pages and 3 payments on page 8; every page but the
  // first starts with a form feed and the printout ends with one.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\f');
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 8);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) {
    return (ch >= ' ' && ch <= '~') || ch == '\r' || ch == '\n' || ch == '\f';
  }));
  const auto pages = PrintedPages(out);
  ASSERT_EQ(pages.size(), 9u);
  EXPECT_TRUE(pages[8].empty());
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(First(pages[p], 8), DefaultHeader(p + 1));
    EXPECT_EQ(pages[p].size(), p < 7 ? 59u : 11u);
    EXPECT_EQ(pages[p][8].substr(0, 7), FormatInteger(51 * p + 1, 7));
  }
  EXPECT_EQ(pages[0][8], kPaymentOne);
  EXPECT_EQ(pages[0][58].substr(0, 7), "     51");
  EXPECT_EQ(pages[7][10].substr(0, 7), "    360");
  EXPECT_EQ(pages[7][10].substr(63), "          0.00");
  // Title at column 32, "Page" at column 74.
  EXPECT_EQ(pages[0][0].find("Amortization Schedule"), 31u);
  EXPECT_EQ(pages[0][0].find("Page"), 73u);
  EXPECT_EQ(pages[0][0].size(), 79u);
  // Every line ends with CR LF: no bare LF or CR anywhere.
  std::string stripped = out;
  for (std::size_t pos = stripped.find("\r\n"); pos != std::string::npos;
       pos = stripped.find("\r\n", pos)) {
    stripped.erase(pos, 2);
  }
  EXPECT_EQ(stripped.find_first_of("\r\n"), std::string::npos);
}

TEST(SchedulePrint, DateOfTheRun) {
  SessionOptions options;
  options.date = {2001, 11, 23, 5};
  auto run = RunSession(kViewer + "{F1}x", options);
  ASSERT_TRUE(run->exhausted);
  const auto pages = PrintedPages(run->printer.bytes());
  EXPECT_EQ(pages[0][0], DefaultHeader(1, "11/23/2001")[0]);
}

// Page lengths: `paymentsPerYear` payments a year for one year, or a loan of 0.
struct LengthCase {
  const char* name;
  int paymentsPerYear;
  double purchasePrice;
  std::vector<std::size_t> pageLines;  // lines of each page, the empty page after the last FF
};

TEST(SchedulePrint, PageLengths) {
  const LengthCase cases[] = {
      {"51 payments fill one page", 51, 100000, {59, 0}},
      {"52 payments: payment 52 alone on page 2", 52, 100000, {59, 9, 0}},
      {"0 payments: the header and a form feed", 12, 0, {8, 0}},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = PrepareSession(kViewer + "{F1}x");
    run->ws.loan.PaymentsPerYear = static_cast<std::int16_t>(c.paymentsPerYear);
    run->ws.loan.TermYears = 1;
    run->ws.closing.PurchasePrice = c.purchasePrice;
    RunPrepared(*run);
    ASSERT_TRUE(run->exhausted);
    const auto pages = PrintedPages(run->printer.bytes());
    ASSERT_EQ(pages.size(), c.pageLines.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].size(), c.pageLines[p]) << "page " << p + 1;
    }
    EXPECT_EQ(pages[0][0].substr(73), "Page 1");
    if (pages.size() == 3) {
      EXPECT_EQ(pages[1][0].substr(73), "Page 2");
      EXPECT_EQ(pages[1][8].substr(0, 7), "     52");
    }
  }
  // The loan of 0: the header shows it, with no payment line after it.
  auto zero = PrepareSession(kViewer + "{F1}x");
  zero->ws.closing.PurchasePrice = 0;
  RunPrepared(*zero);
  const auto zeroPages = PrintedPages(zero->printer.bytes());
  EXPECT_EQ(zeroPages[0][3],
            "      Amount of Loan:          $0.00        Term of Loan:   30 Years");
  EXPECT_EQ(zero->printer.bytes().substr(zero->printer.bytes().size() - 83),
            "  Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance"
            "\r\n\f");
}

TEST(SchedulePrint, EscWhilePrintingEndsAfterTheCurrentLine) {
  struct {
    const char* keys;
    std::size_t lines;  // schedule lines printed
  } const cases[] = {{"{Esc}", 1}, {"ab{PgDn}{Esc}", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto before = RunSession(kViewer);
    auto run = RunSession(kViewer + "{F1}x" + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_FALSE(run->ended);
    const std::string& out = run->printer.bytes();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
    EXPECT_EQ(out.back(), '\f');
    const auto pages = PrintedPages(out);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 8 + c.lines);
    EXPECT_EQ(pages[0][8], kPaymentOne);
    EXPECT_EQ(run->printer.closes, 1);
    // The viewer is still on its first page, as before F1.
    EXPECT_EQ(run->console.Dump(), before->console.Dump());
  }
}

TEST(SchedulePrint, PrinterFailingPartWay) {
  auto full = RunSession(kViewer + "{F1}x");
  auto before = RunSession(kViewer);
  auto failed = PrepareSession(kViewer + "{F1}x");
  failed->printer.fail_after = 6000;  // inside page 2
  RunPrepared(*failed);
  ASSERT_TRUE(failed->exhausted);
  // The prompt comes back saying why, until a key closes it.
  const std::string says = "Cannot write to the test printer: it took 6000 bytes";
  EXPECT_EQ(failed->Text(15, 11, 69), says + std::string(59 - says.size(), ' '));
  auto run = PrepareSession(kViewer + "{F1}x");
  run->printer.fail_after = 6000;
  TypeWhenShown(*run, 15, says, "{Esc}");
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  const std::string& out = run->printer.bytes();
  ASSERT_EQ(out.size(), 6000u);  // what the printer took before it failed
  // Nothing after the failure: no form feed was added.
  EXPECT_EQ(full->printer.bytes().substr(0, out.size()), out);
  EXPECT_EQ(run->bells(), 2);  // the prompt's beep and the failure
  EXPECT_EQ(run->printer.closes, 1);
  EXPECT_EQ(run->console.Dump(), before->console.Dump());
  for (int column = 28; column <= 46; ++column) {
    EXPECT_EQ(run->Attr(column, 15), before->Attr(column, 15)) << column;
  }

  // Keys typed while printing are read and ignored; once the printout has ended, the screen
  // goes on as before.
  auto after = PrepareSession(kViewer + "{F1}x" + std::string(100, 'a') + "{PgDn}");
  after->printer.fail_after = 6000;
  RunPrepared(*after);
  EXPECT_EQ(after->bells(), 2);
  EXPECT_EQ(after->printer.bytes(), out);
  EXPECT_EQ(after->Text(11, 3, 6), "  13");
}

}  // namespace
}  // namespace quill
