/*
 * Draws on a Screen backed by a headless console and checks the resulting characters and colours:
 * wrapping and scrolling inside a region, attributes, boxes, and windows with titles, shadows and
 * nesting. Characters are mostly read from the console after Present has copied the screen there,
 * while attributes come straight from the screen's own cells. Each OpenWindow stores what it
 * covers in a SavedScreen, which CloseWindow uses to put it back.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include "platform/headless_console.h"

namespace quill {
namespace {

class ScreenTest : public testing::Test {
 protected:
  std::string Row(int row) {
    screen.Present();
    return console.Row(row);
  }
  std::string Text(int row, int first, int last) {
    screen.Present();
    return console.Text(row, first, last);
  }
  std::uint8_t Attr(int column, int row) { return screen.CellAt(column, row).attr; }

  // The screen is built on the console, so the console has to be declared first.
  HeadlessConsole console;
  Screen screen{console};
};

TEST_F(ScreenTest, WritingWrapsAtTheRegionEdgeAndScrollsAtItsBottom) {
  screen.Window(10, 5, 14, 6);
  screen.SetColors(14, 1);
  screen.Write("abcdefgh");  // wraps after five cells
  EXPECT_EQ(Row(5).substr(9, 5), "abcde");
  EXPECT_EQ(Row(6).substr(9, 5), "fgh  ");
  screen.WriteLn();
  screen.Write("x");  // past the bottom row: the region scrolls up one row
  EXPECT_EQ(Row(5).substr(9, 5), "fgh  ");
  EXPECT_EQ(Row(6).substr(9, 5), "x    ");
  // The scroll stays inside the region: columns 1 to 9 beside it are still blank.
  EXPECT_EQ(Row(5).substr(0, 9), std::string(9, ' '));
  EXPECT_EQ(Attr(11, 6), 0x1E);
}

// The attribute holds blink in bit 7, the background in the next three bits and the foreground in
// the low four: 128 + 4 * 16 + 14 is 0xCE. SetHighlight(7) gives black on 7 and drops the blink;
// TextColor then changes the foreground alone.
TEST_F(ScreenTest, ColoursAndBlink) {
  screen.SetColors(14 + 128, 4);
  EXPECT_EQ(screen.Attribute(), 0xCE);
  screen.SetHighlight(7);
  EXPECT_EQ(screen.Attribute(), 0x70);
  screen.TextColor(11);
  EXPECT_EQ(screen.Attribute(), 0x7B);
}

TEST_F(ScreenTest, BellMovesNothing) {
  screen.GotoXY(3, 3);
  screen.Write("a\ab");
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(Row(3).substr(2, 3), "ab ");
}

TEST_F(ScreenTest, BoxOnTheLastRowDoesNotScroll) {
  screen.WriteAt(1, 1, "top");
  screen.DrawBox(1, 23, 79, 25);
  EXPECT_EQ(Row(1).substr(0, 3), "top");
  EXPECT_EQ(
      Row(23), "┌" + [] {
        // The line character takes several bytes in UTF-8, so it is appended 77 times instead of
        // using a string fill.
        std::string s;
        for (int i = 0; i < 77; ++i)
          s += "─";
        return s;
      }() + "┐ ");
  EXPECT_EQ(Text(24, 1, 3), "│  ");
  EXPECT_EQ(Text(24, 79, 80), "│ ");
  EXPECT_EQ(Text(25, 1, 3), "└──");
}

// The rect is the interior; the frame lies one cell outside it. The title's 10 characters fit with
// their brackets in 14 columns but are left out at 13.
TEST_F(ScreenTest, TitleShownOnlyWhenItFits) {
  SavedScreen save;
  screen.OpenWindow({.rect = {30, 15, 43, 15},
                     .foreground = 15,
                     .background = 4,
                     .style = 2,
                     .title = " Printing "},
                    save);
  EXPECT_EQ(Text(14, 29, 44), "╔[ Printing ]══╗");
  screen.CloseWindow(save);
  screen.OpenWindow({.rect = {30, 15, 42, 15},
                     .foreground = 15,
                     .background = 4,
                     .style = 2,
                     .title = " Printing "},
                    save);
  EXPECT_EQ(Text(14, 29, 43), "╔═════════════╗");
  screen.CloseWindow(save);
  screen.OpenWindow({.rect = {30, 15, 42, 15}, .foreground = 15, .background = 4, .style = 1},
                    save);
  EXPECT_EQ(Text(14, 29, 43), "┌─────────────┐");
  EXPECT_EQ(Text(15, 29, 43), "│             │");
  EXPECT_EQ(Text(16, 29, 43), "└─────────────┘");
}

TEST_F(ScreenTest, ShadowKeepsCharactersAndTurnsThemDarkGrey) {
  screen.SetColors(7, 0);
  for (int row = 1; row <= 25; ++row) {
    screen.GotoXY(1, row);
    // Each row gets its own letter, so a moved row would show. Row 25 stops at column 79 to keep
    // clear of the last cell, past which the screen scrolls.
    screen.Write(std::string(row == 25 ? 79 : 80, 'a' + row % 26));
  }
  SavedScreen save;
  screen.OpenWindow(
      {.rect = {10, 5, 20, 8}, .foreground = 15, .background = 4, .style = 2, .shadow = true},
      save);
  Row(1);
  // Columns X2+2 and X2+3 from row Y1 to Y2+1, and row Y2+2 from X1+1 to X2+3.
  for (int row = 5; row <= 9; ++row) {
    for (int column : {22, 23}) {
      EXPECT_EQ(Attr(column, row), 8) << column << "," << row;
      EXPECT_EQ(screen.CellAt(column, row).ch, 'a' + row % 26);
    }
  }
  for (int column = 11; column <= 23; ++column) {
    EXPECT_EQ(Attr(column, 10), 8) << column;
  }
  // Untouched: left of the shadow row, right of the top frame line.
  EXPECT_EQ(Attr(9, 10), 7);
  EXPECT_EQ(Attr(10, 10), 7);
  EXPECT_EQ(Attr(22, 4), 7);
  EXPECT_EQ(Attr(24, 6), 7);
  // The frame and interior in the window's colours; writing is relative to the interior.
  EXPECT_EQ(Attr(9, 4), 0x4F);
  EXPECT_EQ(Text(5, 9, 13), "║    ");
  screen.Write("hi");
  EXPECT_EQ(Text(5, 9, 13), "║hi  ");
  // Closing must also undo the shadow, which lies outside the frame; column 22 checks that.
  screen.CloseWindow(save);
  EXPECT_EQ(Row(5), std::string(80, 'a' + 5));
  EXPECT_EQ(Attr(22, 5), 7);
}

TEST_F(ScreenTest, NestedWindowsRestoreExactly) {
  screen.SetColors(11, 0);
  screen.WriteAt(1, 10, "main screen text");
  const ScreenImage before = screen.image();
  SavedScreen outer, inner;
  screen.OpenWindow(
      {.rect = {5, 5, 60, 20}, .foreground = 14, .background = 4, .style = 2, .title = " Outer "},
      outer);
  screen.Write("outer");
  screen.OpenWindow({.rect = {10, 8, 40, 12},
                     .foreground = 15,
                     .background = 1,
                     .style = 2,
                     .shadow = true,
                     .title = " Inner "},
                    inner);
  screen.Write("inner");
  // Windows close in reverse order, because the inner save holds part of the outer window. Closing
  // also empties the save, so it tests false.
  screen.CloseWindow(inner);
  EXPECT_FALSE(inner);
  screen.CloseWindow(outer);
  EXPECT_EQ(screen.image(), before);
}

// Without a frame the blanked area still reaches one cell past the rect on the left, top and
// bottom, but not on the right: columns 4 to 10 for a rect of 5 to 10. The title is not drawn.
TEST_F(ScreenTest, UnframedWindowBlanksOneColumnLessOnTheRight) {
  screen.SetColors(7, 0);
  for (int row = 1; row <= 10; ++row) {
    screen.WriteAt(1, row, std::string(30, 'x'));
  }
  SavedScreen save;
  screen.OpenWindow(
      {.rect = {5, 3, 10, 5}, .foreground = 7, .background = 1, .style = 0, .title = "Title"},
      save);
  EXPECT_EQ(Row(2).substr(0, 12), "xxx       xx");
  EXPECT_EQ(Row(6).substr(0, 12), "xxx       xx");
  EXPECT_EQ(Attr(4, 2), 0x17);
}

}  // namespace
}  // namespace quill
