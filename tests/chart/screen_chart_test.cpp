#include "chart/screen_chart.h"

#include <gtest/gtest.h>

#include <string>

namespace quill::chart {
namespace {

// The characters of grid row `row` from column `first` for `count` columns, as code points.
std::u32string RowText(const ScreenChartGrid& grid, int row, int first, int count) {
  std::u32string text;
  for (int column = first; column < first + count; ++column) {
    text += grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].ch;
  }
  return text;
}

// A schedule without rows (a loan of 0, a loan never paid off): no axes, labels or legend, whose
// scale would be made up, but one line that says so in the middle of the plot.
TEST(ScreenChartTest, NoRowsSaysSoInPlaceOfTheAxes) {
  ScreenChartColors colors;
  colors.background = 1;
  const ScreenChartGrid grid = LayoutScreenChart(ModelOf({}, 19660.77, 12, "", ""), colors);
  for (int row = 0; row < kScreenChartHeight; ++row) {
    EXPECT_EQ(RowText(grid, row, 0, kScreenChartWidth),
              row == 6 ? std::u32string(22, U' ') + U"The schedule has no payments to draw" +
                             std::u32string(22, U' ')
                       : std::u32string(kScreenChartWidth, U' '))
        << row;
    for (const ScreenCell& cell : grid[static_cast<std::size_t>(row)]) {
      ASSERT_EQ(cell.attr, 0x17) << row;  // the legend's text colour on the background
    }
  }
}

// Twelve payments of $100 paying off $1,200 in one year, on axes to $1,250: the balance starts
// in the lower half of the top row and is paid off by the last column, where only the year's
// bar (all principal) is left.
TEST(ScreenChartTest, OneYearFillsThePlot) {
  std::vector<ScheduleRow> rows(12);
  for (int n = 0; n < 12; ++n) {
    rows[static_cast<std::size_t>(n)] = {100, 0, 100, 1200 - 100.0 * (n + 1), 0};
  }
  const ScreenChartGrid grid = LayoutScreenChart(ModelOf(rows, 1200, 12, "", ""), {});
  EXPECT_EQ(grid[kPlotTop][kPlotLeft].ch, U'▄');
  EXPECT_EQ(grid[kPlotTop][kPlotRight - 1].ch, kPrincipalBlock);
  EXPECT_EQ(grid[kPlotTop + kPlotRows - 1][kPlotRight - 1].ch, kPrincipalBlock);
  EXPECT_EQ(RowText(grid, kPlotTop, 0, 9), U"   $1,250");
  EXPECT_EQ(RowText(grid, 12, 9, 1), U"0");
  EXPECT_EQ(RowText(grid, 12, 70, 1), U"1");
}

// $12,000,000 paid off in one year (a loan the screens take): axes to $12,500,000, whose labels
// lose their commas rather than run over the axis or off the screen's edge.
TEST(ScreenChartTest, WideMoneyLabelsKeepEveryDigitAndTheAxes) {
  std::vector<ScheduleRow> rows(12);
  for (int n = 0; n < 12; ++n) {
    rows[static_cast<std::size_t>(n)] = {1e6, 0, 1e6, 12e6 - 1e6 * (n + 1), 0};
  }
  const ScreenChartGrid grid = LayoutScreenChart(ModelOf(rows, 12e6, 12, "", ""), {});
  EXPECT_EQ(RowText(grid, kPlotTop, 0, 10), U"$12500000│");
  EXPECT_EQ(RowText(grid, kPlotTop, kPlotRight, 10), U"│$12500000");
  EXPECT_EQ(RowText(grid, kPlotTop + kPlotRows / 2, 0, 10), U" $6250000│");
  EXPECT_EQ(RowText(grid, kPlotTop + kPlotRows / 2, kPlotRight, 10), U"│$6250000 ");
}

}  // namespace
}  // namespace quill::chart
