// Printouts to a .pdf target: through the print loop, each one whole PDF file under the next free
// name, whose words pdftotext finds on the printout's own character grid, page for page.
#include "printing/pdf_printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "calculators/loan_figures.h"
#include "chart/text_pages_pdf.h"
#include "closing/closing_print.h"
#include "closing/closing_values.h"
#include "loanmath/amortization.h"
#include "platform/headless_console.h"
#include "printing/print_job.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_titles.h"
#include "shell/configuration.h"

namespace quill {
namespace {

// A word of a page: its line and column on the page's grid (from 0) and its text.
using GridWord = std::tuple<int, int, std::string>;
using PageWords = std::set<GridWord>;

// The words of every page as the printout lays them out.
std::vector<PageWords> WordsOfPrintout(const std::string& bytes) {
  // Grid positions come straight from the text: the index of a line on its page and the offset of
  // a word in its line. The offset counts bytes, so it equals the column only while the characters
  // before the word are one byte each.
  std::vector<PageWords> pages;
  for (const std::vector<std::string>& page : PrintedPages(bytes)) {
    PageWords words;
    for (std::size_t line = 0; line < page.size(); ++line) {
      const std::string& text = page[line];
      for (std::size_t at = text.find_first_not_of(' '); at != std::string::npos;) {
        // The last word of a line has no blank after it, so find gives npos and min falls back to
        // the line's size. In "first page" the words start at 0 and 6; after "page" the search
        // from 10 finds nothing and ends the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace(static_cast<int>(line), static_cast<int>(at), text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
      }
    }
    // A page without words is kept as an empty set, so later pages keep their index.
    pages.push_back(words);
  }
  return pages;
}

// Runs a shell command and returns its standard output. A failed start or a nonzero exit fails the
// test but still returns, so callers go on with whatever was read.
std::string Command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) {
    return out;
  }
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, n);
  }
  // pclose waits for the command and gives its exit status; the output has been read to its end by
  // then, so the command cannot be stuck on a full pipe.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

std::string Unescaped(std::string text) {
  // The ampersand comes last: decoded first, "&amp;lt;" would turn into "&lt;" and then wrongly
  // into "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"},
                                                          {"&#39;", "'"},   {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::strlen(entity), plain);
    }
  }
  return text;
}

// The words pdftotext finds on every page, placed on the grid by where they start.
std::vector<PageWords> WordsOfPdf(const std::string& file) {
  // With -bbox pdftotext writes XHTML with each word's box in points, and "-" sends it to standard
  // output. The quotes hold only while the file name has no single quote.
  const std::string xhtml = Command("pdftotext -bbox '" + file + "' -");
  std::vector<PageWords> pages;
  const std::regex item(
      R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
  const double column = 0.6020508 * chart::kPrintFontSize;  // DejaVu Sans Mono: 1233 / 2048 em
  for (std::sregex_iterator it(xhtml.begin(), xhtml.end(), item), end; it != end; ++it) {
    // The "<page " alternative captures nothing, so an empty first group marks the start of a
    // page. A page has to be opened this way before pages.back() is used for its words.
    if ((*it)[1].length() == 0) {
      pages.emplace_back();
      continue;
    }
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    // Rounding to the nearest cell absorbs small offsets: a box starting less than half a line
    // pitch from its line's position still lands on that line.
    const int line = static_cast<int>(std::lround((y - chart::kTopMargin) / chart::kLinePitch));
    const int col = static_cast<int>(std::lround((x - chart::LeftMargin()) / column));
    pages.back().emplace(line, col, Unescaped((*it)[3]));
  }
  return pages;
}

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives each test its own folder, so the numbering of file names starts afresh and tests cannot
// take each other's names.
class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("QUILL_TEST_TMP");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pdf-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ComputeStartValues(ws);
  }
  void TearDown() override { Command("rm -rf '" + dir + "'"); }

  PrintOutcome Print(Printer& printer, const Report& report) {
    Context ctx{screen, printer, ws};
    return PrintReport(ctx, report);
  }

  std::string dir;
  HeadlessConsole console;
  Workspace ws;
  // Bound to console, so it must be declared after it.
  Screen screen{console};
};

// Default loan: the 360-row schedule and the closing worksheet of the start values.
TEST_F(PdfPrinterTest, ScheduleAndWorksheetComeBackWordForWordOnTheGrid) {
  ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
  ws.tables.ScheduleBuilt = true;
  ASSERT_EQ(ws.tables.Last.size(), 360);
  PrepareWorksheet(ws.closing, ws.loan.LoanAmount);
  const Report reports[] = {ScheduleReport(ws, ScheduleHeader::Standard, kAmortizationTitle),
                            ClosingCostReport(ws)};
  for (const Report& report : reports) {
    PdfPrinter printer(dir + "/loan.pdf");
    ASSERT_EQ(printer.problem(), "");
    ASSERT_EQ(Print(printer, report), PrintOutcome::Printed);
    // Both reports aim at loan.pdf, and the second gets another name, so the file is asked of the
    // printer.
    const std::string file = printer.last_file();
    SCOPED_TRACE(file);
    const std::vector<PageWords> expected = WordsOfPrintout(report.bytes);
    const std::vector<PageWords> found = WordsOfPdf(file);
    // Stops here on a mismatch, because the loop below indexes found by the pages of expected.
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_NE(Command("pdfinfo '" + file + "'").find("Page size:       612 x 792 pts (letter)"),
              std::string::npos);
    for (std::size_t page = 0; page < expected.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      // Two empty sets would compare equal and prove nothing.
      ASSERT_FALSE(expected[page].empty());
      EXPECT_EQ(found[page], expected[page]);
    }
  }
  EXPECT_GT(WordsOfPrintout(reports[0].bytes).size(), 5U);  // the schedule runs over pages
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(PdfPrinterTest, EachPrintoutIsAWholeFileUnderTheNextFreeName) {
  const std::string target = dir + "/loan.pdf";
  { std::ofstream(target) << "not mine to write over"; }
  ReportBuilder out;
  out.Line("first page");
  out.FormFeed();
  out.Line("second page");
  const Report report = std::move(out).Finish();
  // One printer serves both printouts, which shows that the free name is chosen for each printout
  // and not once at construction.
  PdfPrinter printer(target);
  ASSERT_EQ(Print(printer, report), PrintOutcome::Printed);
  EXPECT_EQ(printer.last_file(), dir + "/loan-2.pdf");
  ASSERT_EQ(Print(printer, report), PrintOutcome::Printed);
  EXPECT_EQ(printer.last_file(), dir + "/loan-3.pdf");
  EXPECT_EQ(ReadFile(target), "not mine to write over");
  const std::vector<PageWords> pages = WordsOfPdf(dir + "/loan-3.pdf");
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[1], (PageWords{{0, 0, "second"}, {0, 7, "page"}}));
}

TEST_F(PdfPrinterTest, AFolderThatTakesNoFileIsNotReadyAndPrintsNothing) {
  PdfPrinter printer(dir + "/missing/loan.pdf");
  // The problem is known before anything is printed.
  EXPECT_EQ(printer.problem(),
            "Cannot make " + dir + "/missing/loan.pdf: No such file or directory");
  ReportBuilder out;
  out.Line("a line");
  EXPECT_EQ(Print(printer, std::move(out).Finish()), PrintOutcome::Failed);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(printer.last_file(), "");
  // The failed printout says why, for the print prompt's line.
  EXPECT_EQ(printer.failure(),
            "Cannot make " + dir + "/missing/loan.pdf: No such file or directory");
}

TEST(PdfTargetTest, PagesAndNames) {
  // The closing form feed ends the last page without opening an empty third one.
  EXPECT_EQ(PrintedPages("a\r\nb\r\n\fc\r\n\f"),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  // Code page 437 line-drawing bytes come back as UTF-8.
  EXPECT_EQ(PrintedPages("\xC9\xCD\r\n"), (std::vector<std::vector<std::string>>{{"╔═"}}));
  // Number 1 leaves the name as it is; higher ones go before the extension.
  EXPECT_EQ(NumberedName("out/loan.pdf", 1), "out/loan.pdf");
  EXPECT_EQ(NumberedName("out/loan.pdf", 12), "out/loan-12.pdf");
  EXPECT_TRUE(IsPdfTarget("loan.pdf"));
  // The ending alone does not decide: a target that starts with a bar is no PDF file.
  EXPECT_FALSE(IsPdfTarget("|lp loan.pdf"));
  EXPECT_FALSE(IsPdfTarget("loan.prn"));
}

}  // namespace
}  // namespace quill
