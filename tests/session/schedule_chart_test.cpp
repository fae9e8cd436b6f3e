// F2 on the schedule screens: the schedule in the table drawn as a chart over rows 10 to 22, in
// blocks and shades that read without colour; F2 again or Esc gives the rows back as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_encoder.h"
#include "platform/virtual_terminal.h"
#include "support/session.h"

namespace quill {
namespace {

const std::string kViewer = OpenItem(8) + "{Esc}";

// Default loan ($95,000 at 10.5 % for 30 years, item 8): the balance falls from $95,000 at the
// top left to nothing at year 30; each year's bar is $10,428.12 of $12,500, mostly interest at
// first and mostly principal at the end.
const std::vector<std::string> kDefaultChart = {
    " ▀ Balance (left)   ▓ Interest   ░ Principal paid in the year (right)           ",
    " $100,000│▄▄▄▄▄▄▄▄▄                                                   │$12,500  ",
    "         │         ▀▀▀▀▀▀▀▀▀▀▄▄▄▄▄▄▄                                  │         ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓░░░░░░░░░░▀▀▀▀▀▄▄▄▄░░░░░░░░░░░░░░░░░░░░░░░░░│         ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓░░░▀▀▀▄▄▄░░░░░░░░░░░░░░░░░░░│         ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓░▀▀▄▄▄░░░░░░░░░░░░░░│         ",
    "  $50,000│▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀▀▄░░░░░░░░░░░│$6,250   ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀▀▄░░░░░░░░│         ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀▀▄░░░░░│         ",
    "         │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀▄░░░│         ",
    "       $0│▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀▄▄│$0       ",
    "         └─────────┬─────────┬──────────┬─────────┬─────────┬─────────┘         ",
    "         0         5        10         15        20        25        30         ",
};

TEST(ScheduleChart, DefaultLoanCellsAndColours) {
  auto run = RunSession(kViewer + "{F2}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->bells(), 0);
  for (int row = 10; row <= 22; ++row) {
    EXPECT_EQ(run->Row(row), kDefaultChart[static_cast<std::size_t>(row - 10)]) << "row " << row;
  }
  // The rows above and the key bar stay.
  EXPECT_EQ(run->Text(1, 30, 50), "Amortization Schedule");
  EXPECT_EQ(run->Text(24, 3, 24), "F1 = Print  F2 = Chart");
  const struct {
    const char* part;
    int column, row;
    std::uint8_t attr;  // on ScreenBackground 0
  } cells[] = {
      {"the balance at the start", 11, 11, 0x0E},  // HeadingColor
      {"the balance near the end", 68, 20, 0x0E},
      {"year 1's interest", 11, 20, 0x0C},
      {"year 9's principal", 27, 13, 0x0A},
      {"the balance axis", 10, 15, 0x0B},  // LabelColor
      {"the years axis", 20, 21, 0x0B},
      {"a year", 20, 22, 0x0B},
      {"the balance's top label", 3, 11, 0x0E},
      {"the payments' top label", 72, 11, 0x0C},
      {"the legend's words", 4, 10, 0x07},  // NormalColor
      {"the legend's shade for interest", 21, 10, 0x0C},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(run->Attr(cell.column, cell.row), cell.attr) << cell.part;
  }
}

// F2 again or Esc: the page as it was before, colours included; the screen's keys work on.
TEST(ScheduleChart, F2AgainOrEscGivesBackTheRows) {
  auto before = RunSession(kViewer + "{PgDn}");
  for (const char* keys : {"{F2}{F2}", "{F2}{Esc}", "{F2}x\r{PgDn}{F1}{F2}"}) {
    SCOPED_TRACE(keys);
    auto after = RunSession(kViewer + "{PgDn}" + keys);
    ASSERT_TRUE(after->exhausted);
    EXPECT_EQ(after->console.Dump(), before->console.Dump());
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(after->Attr(column, row), before->Attr(column, row)) << column << "," << row;
      }
    }
    EXPECT_TRUE(after->printer.bytes().empty());
  }
  // Back on the rows, PgDn pages on from where the chart was opened, and Esc leaves.
  auto paged = RunSession(kViewer + "{PgDn}{F2}{Esc}{PgDn}");
  EXPECT_EQ(paged->Text(11, 3, 6), "  25");
  auto left = RunSession(kViewer + "{F2}{Esc}{Esc}");
  EXPECT_EQ(left->Row(1), RunSession("")->Row(1));
}

// Every schedule screen: F2 shows its schedule, F2 puts its rows back.
TEST(ScheduleChart, EveryScheduleScreenHasIt) {
  const struct {
    const char* screen;
    std::string keys;
  } screens[] = {
      {"8 amortization", kViewer},
      {"10 adjustable rate", OpenItem(10)},
      {"11 tax year", OpenItem(11) + "{Esc}"},
      {"12 accelerated", OpenItem(12) + "{Esc}5\r"},
      {"13 modify", OpenItem(13) + "{Esc}"},
      {"14 bi-weekly", OpenItem(14) + "{Esc}"},
      {"15 increased", OpenItem(15) + "100000\r{Esc}1000{Esc}"},
      {"16 savings", OpenItem(16) + "{Esc}500\r0{Esc}"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.screen);
    auto rows = RunSession(s.keys);
    auto chart = RunSession(s.keys + "{F2}");
    auto back = RunSession(s.keys + "{F2}{F2}");
    ASSERT_TRUE(chart->exhausted);
    EXPECT_EQ(chart->Row(10), kDefaultChart[0]);
    EXPECT_EQ(chart->Text(11, 1, 9), " $100,000");  // every one a loan of $95,000
    EXPECT_EQ(chart->Text(21, 10, 10), "└");
    EXPECT_NE(rows->Row(10), kDefaultChart[0]);
    EXPECT_EQ(back->console.Dump(), rows->console.Dump());
    EXPECT_NE(rows->Row(24).find("F2 = Chart"), std::string::npos) << rows->Row(24);
  }
}

// A loan never paid off (item 8, 19660.77 at 20 % for 85 years): the screen has no rows and says
// why; its chart has no scale either, and says so in the middle of the chart's rows.
TEST(ScheduleChart, NoRowsSayItHasNothingToDraw) {
  const std::string keys = OpenItem(8) + "19660.77\r20\r85\r{Esc}";
  auto rows = RunSession(keys);
  auto chart = RunSession(keys + "{F2}");
  ASSERT_TRUE(chart->exhausted);
  EXPECT_EQ(chart->bells(), rows->bells());  // the screen's own bell, no more
  EXPECT_EQ(chart->Text(8, 2, 52), "Payment does not cover the interest: never paid off");
  for (int row = 10; row <= 22; ++row) {
    EXPECT_EQ(chart->Row(row),
              row == 16 ? Pad(std::string(22, ' ') + "The schedule has no payments to draw", 80)
                        : std::string(80, ' '))
        << "row " << row;
  }
  EXPECT_EQ(chart->Attr(23, 16), 0x07);  // NormalColor on ScreenBackground
  auto back = RunSession(keys + "{F2}{F2}");
  EXPECT_EQ(back->console.Dump(), rows->console.Dump());
}

// NO_COLOR: every part of the chart is told apart by its shape, not its colour.
TEST(ScheduleChart, MonochromeKeepsTheShapes) {
  auto run = RunSession(kViewer + "{F2}");
  FrameEncoder encoder({ColorMode::Monochrome, true, false});
  testing::VirtualTerminal terminal(80, 25);
  terminal.feed(encoder.encode(run->console.image(), run->console.cursor(), {80, 25}));
  EXPECT_EQ(terminal.ch(11, 11), U'▄');  // the balance
  EXPECT_EQ(terminal.ch(11, 20), U'▓');  // interest
  EXPECT_EQ(terminal.ch(27, 13), U'░');  // principal
  EXPECT_EQ(terminal.text(1, 10, 22), " ▀ Balance (left)   ▓ ");
  EXPECT_EQ(terminal.text(1, 11, 9), " $100,000");
  EXPECT_EQ(terminal.text(10, 22, 2), "0 ");
}

}  // namespace
}  // namespace quill
