// The chart of a schedule on the text screen: a grid of code page 437 cells (full, half and
// shade blocks, box lines) in 16 colours, drawn from the same model as the chart files. The
// shapes tell the parts apart without colour: the balance is a line of half blocks (▀ ▄ █), the
// interest of each year dark shade (▓) and its principal light shade (░) stacked on it.
//
//   row 0      the legend
//   rows 1-10  the plot: money labels of the balance left (columns 0-8), of the year's payments
//              right (columns 71-79), the axes in columns 9 and 70
//   row 11     the years axis with its ticks
//   row 12     the years
// A schedule without payments: kNoPaymentsToDraw in the middle of row 6, every other cell blank.
#pragma once

#include <array>
#include <cstdint>

#include "chart/chart_model.h"

namespace quill::chart {

constexpr int kScreenChartWidth = 80;
constexpr int kScreenChartHeight = 13;
constexpr int kPlotLeft = 10, kPlotRight = 70;  // plot columns kPlotLeft to kPlotRight - 1
constexpr int kPlotTop = 1, kPlotRows = 10;

struct ScreenCell {
  char32_t ch = U' ';
  std::uint8_t attr = 0;  // background * 16 + foreground
};

using ScreenChartGrid = std::array<std::array<ScreenCell, kScreenChartWidth>, kScreenChartHeight>;

// The colours of the parts (foregrounds 0 to 15, a background 0 to 7).
struct ScreenChartColors {
  std::uint8_t background = 0;
  std::uint8_t text = 7;   // legend
  std::uint8_t axis = 11;  // axes and their labels
  std::uint8_t balance = 14;
  std::uint8_t interest = 12;
  std::uint8_t principal = 10;
};

// The glyphs of the parts.
inline constexpr char32_t kInterestBlock = U'▓';
inline constexpr char32_t kPrincipalBlock = U'░';

ScreenChartGrid LayoutScreenChart(const ChartModel& model, const ScreenChartColors& colors);

}  // namespace quill::chart
