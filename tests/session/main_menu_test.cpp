// The whole program from the title screen to its end: the main screen, the menu and the exit.
#include <gtest/gtest.h>

#include "shell/main_screen.h"
#include "shell/title_screen.h"
#include "support/session.h"

namespace quill {
namespace {

// Which menu items carry the highlight (black on MenuBarBackground) on the screen.
std::vector<int> HighlightedItems(const SessionRun& run) {
  std::vector<int> items;
  for (int item = 1; item <= 16; ++item) {
    const MenuEntry& e = MenuTable()[item - 1];
    if (run.Attr(e.column, e.row) == 0x70) {
      items.push_back(item);
    }
  }
  return items;
}

TEST(MainMenu, EscEndsWithTheVersionLine) {
  auto run = RunSession("{Esc}");
  ASSERT_TRUE(run->ended);
  EXPECT_EQ(run->result.code, 0);
  EXPECT_TRUE(run->result.version_line);
  EXPECT_EQ(run->Row(1), "QUILL Version  2.04" + std::string(61, ' '));
  EXPECT_EQ(run->Attr(1, 1), 0x07);
  EXPECT_EQ(run->Row(2), std::string(80, ' '));
  EXPECT_EQ(ExitLine(), "QUILL Version  2.04");
}

TEST(MainMenu, EscEndsInLightGreyWhateverTheColours) {
  SessionOptions options;
  options.config = "14 15 13 10\n1 2 3 4\n5\n";
  auto run = RunSession("{Esc}", options);
  ASSERT_TRUE(run->ended);
  EXPECT_EQ(run->Attr(1, 1), 0x07);
  EXPECT_EQ(run->Attr(40, 12), 0x07);
}

TEST(MainMenu, MainScreenRowsAndColours) {
  auto run = RunSession("");
  ASSERT_TRUE(run->exhausted);
  const std::string pad35 = std::string(35, ' ');
  EXPECT_EQ(run->Row(1), std::string(35, ' ') + "Corvandel" + std::string(36, ' '));
  EXPECT_EQ(run->Row(2), std::string(35, ' ') + "Amorzell" + std::string(37, ' '));
  EXPECT_EQ(run->Row(3), std::string(36, ' ') + " 2.04" + std::string(39, ' '));
  EXPECT_EQ(run->Row(5),
            "┌" + Repeat("─", 22) + " Miscellaneous Loan Calculations " + Repeat("─", 22) + "┐ ");
  EXPECT_EQ(run->Row(7), "│ " + MenuCaption(1) + "     " + MenuCaption(9) + " │ ");
  EXPECT_EQ(run->Row(9), "│  Loan Comparisons" + std::string(23, ' ') +
                             " Interest Paid in Tax Year" + std::string(10, ' ') + "│ ");
  EXPECT_EQ(run->Row(11), "└" + Repeat("─", 77) + "┘ ");
  EXPECT_EQ(run->Row(13), "┌───"
                          " Fixed Rate Loan Calculations " +
                              Repeat("─", 4) + "┐ ┌" + Repeat("─", 4) +
                              " Amortization Modifications " + Repeat("─", 5) + "┐ ");
  EXPECT_EQ(run->Row(19), "│  Amortization Schedule" + std::string(14, ' ') +
                              "│ │  Pay Extra into "
                              "Savings for Payoff  │ ");
  EXPECT_EQ(run->Row(24),
            "│ ← ↑ ↓ → = Select Item  Enter = Execute  F1 = Help  F2 = Costs  Esc = Exit" +
                std::string(3, ' ') + "│ ");
  EXPECT_EQ(run->Row(25), "└" + Repeat("─", 77) + "┘ ");
  // Colours: boxes LabelColor, titles HeadingColor, version and key names KeyColor, captions
  // NormalColor, the highlight black on light grey across all 35 cells of item 1.
  EXPECT_EQ(run->Attr(1, 5), 0x0B);
  EXPECT_EQ(run->Attr(36, 1), 0x0E);
  EXPECT_EQ(run->Attr(25, 5), 0x0E);
  EXPECT_EQ(run->Attr(40, 3), 0x0C);
  EXPECT_EQ(run->Attr(3, 24), 0x0C);
  EXPECT_EQ(run->Attr(11, 24), 0x07);
  EXPECT_EQ(run->Attr(27, 24), 0x0C);
  EXPECT_EQ(run->Attr(54, 24), 0x0C);  // F2
  EXPECT_EQ(run->Attr(56, 24), 0x07);
  EXPECT_EQ(run->Attr(44, 7), 0x07);
  for (int column = 3; column <= 37; ++column) {
    EXPECT_EQ(run->Attr(column, 7), 0x70) << column;
  }
  EXPECT_EQ(run->Attr(38, 7), 0x0B);
  EXPECT_EQ(run->console.cursor().shape, CursorShape::Hidden);
}

TEST(MainMenu, Navigation) {
  struct Case {
    const char* keys;
    int highlighted;
  };
  const Case cases[] = {
      {"", 1},
      {"{Up}", 16},                             // up from item 1 wraps to 16
      {"{Up}{Down}", 1},                        // down from 16 wraps to 1
      {"{Down}{Down}{Down}{Down}{Right}", 13},  // from 5 either key goes to 13
      {"{Down}{Down}{Down}{Down}{Left}", 13},
      {"{Down}{Down}{Down}{Down}{Left}{Left}", 5},
      {"{Down}{Down}{Down}{Down}{Right}{Right}", 5},
      {"HPKMhp x", 1},  // letters with the codes of arrows never move the highlight
      {"{Down}{Home}{End}{PgDn}{F5}", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = RunSession(c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(HighlightedItems(*run), std::vector<int>{c.highlighted});
    EXPECT_EQ(run->ctx.menuSelection, c.highlighted);
    EXPECT_EQ(run->bells(), 0);
  }
}

TEST(MainMenu, KeysTypedDuringTheTitleReachTheMenu) {
  // The whole script is typed before the program starts, so it waits in the keyboard buffer
  // through the five-second title.
  auto run = PrepareSession(Highlight(3));
  std::vector<ScreenImage> frames;
  run->console.on_present = [&](const ScreenImage& image, const CursorState&) {
    frames.push_back(image);
  };
  RunPrepared(*run);
  ASSERT_FALSE(frames.empty());
  EXPECT_GE(run->console.now_ms(), 5000);
  EXPECT_EQ(HighlightedItems(*run), std::vector<int>{3});
  // The first frame shown is the title screen, in light green.
  const ScreenImage& title = frames.front();
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= (row == 16 ? 79 : 80); ++column) {
      const Cell cell = title[CellIndex(column, row)];
      EXPECT_EQ(static_cast<char>(cell.ch), TitleRows()[row - 1][column - 1]);
      EXPECT_EQ(cell.attr, 0x0A);
    }
  }
}

TEST(TitleScreen, BlockLettersStayInTheirBands) {
  const auto& rows = TitleRows();
  const std::string allowed = {' ', static_cast<char>(177), static_cast<char>(219),
                               static_cast<char>(220), static_cast<char>(223)};
  int strokes = 0;
  for (int r = 1; r <= 16; ++r) {
    const std::string& row = rows[r - 1];
    ASSERT_EQ(row.size(), r == 16 ? 79u : 80u);
    const int first = r <= 8 ? 23 : 18;
    const int last = r <= 8 ? 56 : 63;
    for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
      const char ch = row[c - 1];
      EXPECT_NE(allowed.find(ch), std::string::npos);
      if (ch != ' ') {
        EXPECT_GE(c, first) << "row " << r;
        EXPECT_LE(c, last) << "row " << r;
      }
      strokes += ch == static_cast<char>(177);
    }
    // The shadow rows under the letters hold only the upper half block.
    if (r == 8 || r == 16) {
      for (char ch : row) {
        EXPECT_TRUE(ch == ' ' || ch == static_cast<char>(223));
      }
    }
  }
  EXPECT_GT(strokes, 100);
}

TEST(MainMenu, RefusedItemsBeepAndStay) {
  SessionOptions options;
  // 26 payments a year refuses the bi-weekly item.
  options.config = "7 14 11 12\n0 4 1 15\n7\n0.28 0.36 3500 250\n1000 350\nA\nB\n100000 0.05\n"
                   "10.5 9.5 8.5\n7 2 13\n0 1 2 3 950\n0 0 1000 200\n0 0 0 1000\n200 0 0 500\n"
                   "0 0 0 1000\n0 0 0 0 0\n30 26 780 8\n";
  auto run = RunSession(OpenItem(14), options);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 1);
  EXPECT_EQ(HighlightedItems(*run), std::vector<int>{14});
  EXPECT_EQ(run->ws.loan.PaymentsPerYear, 26);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(MainMenu, CtrlEndInAFieldEndsAtOnceWithoutTheVersionLine) {
  // Item 4's payment window, a digit typed into the loan amount, then Ctrl-End.
  auto run = RunSession(OpenItem(4) + "12{CtrlEnd}{Down}");
  ASSERT_TRUE(run->ended);
  EXPECT_EQ(run->result.code, 0);
  EXPECT_FALSE(run->result.version_line);
  EXPECT_EQ(run->console.keys_left(), 1u);  // nothing after Ctrl-End was read
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run->Row(row), std::string(80, ' ')) << row;
  }
  EXPECT_EQ(run->Attr(1, 1), 0x07);
  EXPECT_EQ(run->console.cursor().shape, CursorShape::Default);
}

}  // namespace
}  // namespace quill
