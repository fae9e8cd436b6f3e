// The help windows: F1 or Alt-H on the menu opens the window of the highlighted item, any key
// closes it, and the main screen is then exactly as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menu_items.h"
#include "support/session.h"

namespace quill {
namespace {

// Keys that move the highlight from item 1 to `item` and open its help.
std::string OpenHelp(int item, const char* key = "{F1}") { return Highlight(item) + key; }

// Interior sizes and quoted texts straight from the table, for every item.
TEST(Help, EveryTextFitsItsWindow) {
  const int lineCounts[16] = {7, 13, 15, 13, 18, 11, 7, 8, 11, 13, 6, 11, 9, 11, 6, 8};
  for (int item = 1; item <= 16; ++item) {
    SCOPED_TRACE(item);
    const HelpEntry& e = MenuTable()[item - 1].help;
    const int width = e.X2 - kHelpLeft + 1;
    ASSERT_EQ(static_cast<int>(e.Lines.size()), lineCounts[item - 1]);
    EXPECT_EQ(e.Y2 - kHelpTop + 1, static_cast<int>(e.Lines.size()) + 1);
    EXPECT_EQ(e.Lines[0], "");
    EXPECT_EQ(e.Title.front(), ' ');
    EXPECT_EQ(e.Title.back(), ' ');
    EXPECT_LE(e.Title.size(), 43u);
    for (const std::string_view line : e.Lines) {
      if (line.empty()) {
        continue;
      }
      EXPECT_LE(line.size(), 67u) << line;
      EXPECT_LT(static_cast<int>(line.size()), width) << line;
      EXPECT_EQ(line.substr(0, 2), "  ") << line;
      EXPECT_NE(line.back(), ' ') << line;
    }
  }
}

TEST(Help, QuotedLines) {
  auto lines = [](int item) { return MenuTable()[item - 1].help.Lines; };
  const std::string indent(19, ' ');
  const std::string categories[] = {"1. Down Payment", "2. Financing Expenses", "3. Prepaid Items",
                                    "4. Escrow Items", "5. Miscellaneous",      "6. Credits"};
  // Closing costs: an empty line, the six categories, an empty line, one closing line.
  const auto closing = lines(2);
  EXPECT_EQ(closing[4], "");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(closing[5 + i], indent + categories[i]);
  }
  EXPECT_EQ(closing[11], "");
  struct Formula {
    int item;
    std::size_t index;
    const char* text;
  };
  const Formula formulas[] = {
      {4, 6, "          Payment = TotalLoan * i / (1 - (1 + i)^(-n))"},
      {5, 5, "           n = -ln(1 - TotalLoan * (i / Payment)) / ln(1 + i)"},
      {6, 5, "           Balance = Payment * ((1 - (1 + i)^(K - n)) / i"},
  };
  for (const Formula& f : formulas) {
    SCOPED_TRACE(f.item);
    EXPECT_EQ(lines(f.item)[f.index - 1], "");
    EXPECT_EQ(lines(f.item)[f.index], f.text);
    EXPECT_EQ(lines(f.item)[f.index + 1], "");
  }
}

// What the texts say about an item must be what the item does: the comparison totals the
// interest of the whole schedule, and the adjustable-rate printout heads the schedule with the
// first-year rate, the yearly increase and the cap (it prints no rate per year).
TEST(Help, TextsTellWhatTheItemsDo) {
  struct Case {
    int item;
    int row;  // first screen row compared
    std::vector<std::string> text;
  };
  const Case cases[] = {
      {3,
       12,
       {"  by the points paid up front plus the interest paid over the whole",
        "  life of the loan, and shows the total of each, so you can see",
        "  which of the two costs you less.", "",
        "  F2 on the main menu opens Loan Costs: the APR of each offer, the",
        "  payment from which the lower rate has paid for its points, the",
        "  full payment with taxes, insurance and PMI, and how much house",
        "  your income carries."}},
      {10,
       16,
       {"  and PgUp; F1 prints the whole schedule, headed by the first-year",
        "  rate, the largest yearly increase and the cap."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto run = RunSession(OpenHelp(c.item));
    ASSERT_TRUE(run->exhausted);
    const int x2 = MenuTable()[c.item - 1].help.X2;
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      std::string line = c.text[i];
      line.resize(x2 - kHelpLeft + 1, ' ');
      EXPECT_EQ(run->Text(c.row + static_cast<int>(i), kHelpLeft, x2), line);
    }
  }
}

// Every window on the screen: frame, title, text rows in HeadingColor on WindowBackground,
// the empty last row with the cursor on it, and the shadow.
TEST(Help, EveryWindowOnTheScreen) {
  for (int item = 1; item <= 16; ++item) {
    SCOPED_TRACE(item);
    const HelpEntry& e = MenuTable()[item - 1].help;
    auto run = RunSession(OpenHelp(item));
    ASSERT_TRUE(run->exhausted);
    const int x2 = e.X2;
    const int y2 = e.Y2;
    const int width = x2 - kHelpLeft + 1;
    EXPECT_EQ(run->Text(4, 4, x2 + 1),
              "╔[" + std::string(e.Title) + "]" +
                  Repeat("═", width - static_cast<int>(e.Title.size()) - 2) + "╗");
    EXPECT_EQ(run->Text(y2 + 1, 4, x2 + 1), "╚" + Repeat("═", width) + "╝");
    EXPECT_EQ(run->Attr(4, 4), 0x1F);  // frame: WindowForeground on WindowBackground
    for (int i = 0; i <= static_cast<int>(e.Lines.size()); ++i) {
      const int row = kHelpTop + i;
      std::string line = i < static_cast<int>(e.Lines.size()) ? std::string(e.Lines[i]) : "";
      line.resize(width, ' ');
      EXPECT_EQ(run->Text(row, kHelpLeft, x2), line) << "row " << row;
      EXPECT_EQ(run->Text(row, 4, 4), "║");
      if (i < static_cast<int>(e.Lines.size()) && !e.Lines[i].empty()) {
        EXPECT_EQ(run->Attr(kHelpLeft + 2, row), 0x1E) << "row " << row;
      }
    }
    EXPECT_EQ(run->console.cursor().column, kHelpLeft);
    EXPECT_EQ(run->console.cursor().row, y2);
    // The shadow: two columns right of the frame from row 5 to the bottom edge, and the row
    // under it from column 6; the cells right of the top edge keep their colour.
    for (int row = kHelpTop; row <= y2 + 1; ++row) {
      EXPECT_EQ(run->Attr(x2 + 2, row), 0x08) << "row " << row;
      EXPECT_EQ(run->Attr(x2 + 3, row), 0x08) << "row " << row;
    }
    for (int column = kHelpLeft + 1; column <= x2 + 3; ++column) {
      EXPECT_EQ(run->Attr(column, y2 + 2), 0x08) << "column " << column;
    }
    EXPECT_NE(run->Attr(kHelpLeft, y2 + 2), 0x08);
    EXPECT_NE(run->Attr(x2 + 2, 4), 0x08);
    EXPECT_EQ(run->bells(), 0);
  }
}

TEST(Help, ItemFiveIsTheTallestAndDoesNotScroll) {
  auto run = RunSession(OpenHelp(5, "{AltH}"));
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(4, 4, 4), "╔");
  EXPECT_EQ(run->Text(24, 4, 4), "╚");
  EXPECT_EQ(run->Text(24, 75, 75), "╝");
  EXPECT_EQ(run->Attr(40, 25), 0x08);
  // Line 1 is empty, the formula is line 6, the last text line is line 18 on row 22.
  EXPECT_EQ(run->Text(5, 5, 74), std::string(70, ' '));
  EXPECT_EQ(run->Text(10, 5, 65), "           n = -ln(1 - TotalLoan * (i / Payment)) / ln(1 + i)");
  std::string last(MenuTable()[4].help.Lines[17]);
  last.resize(70, ' ');
  EXPECT_EQ(run->Text(22, 5, 74), last);
  EXPECT_EQ(run->Text(23, 5, 74), std::string(70, ' '));
  for (int item = 1; item <= 16; ++item) {
    EXPECT_LE(MenuTable()[item - 1].help.Y2, MenuTable()[4].help.Y2);
  }
}

// Closing with any key gives back the main screen cell for cell, the highlight bar and the
// hidden cursor included, and the key does nothing on the menu.
TEST(Help, AnyKeyClosesAndTheMenuIsAsBefore) {
  const char* keys[] = {"{Down}", "{Right}", "{Esc}", "x", "\r", "{F1}", "{PgDn}"};
  for (int item : {1, 5, 12}) {
    auto before = RunSession(Highlight(item));
    ASSERT_TRUE(before->exhausted);
    for (const char* key : keys) {
      SCOPED_TRACE(std::to_string(item) + " " + key);
      auto run = RunSession(OpenHelp(item) + key);
      ASSERT_TRUE(run->exhausted);
      EXPECT_TRUE(run->console.image() == before->console.image());
      EXPECT_EQ(run->console.cursor(), before->console.cursor());
      EXPECT_EQ(run->ctx.menuSelection, item);
      EXPECT_EQ(run->bells(), 0);
    }
  }
}

}  // namespace
}  // namespace quill
