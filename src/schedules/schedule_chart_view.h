// F2 on a schedule screen: the schedule in the table as a chart over the screen's table area
// (rows 10 to 22), drawn from the schedule value as it stands; F2 again or Esc puts the rows
// back as they were.
#pragma once

#include "chart/chart_model.h"
#include "workspace/workspace.h"

namespace quill {

// The first row of the screen the chart covers, and its last.
constexpr int kChartFirstRow = 10;
constexpr int kChartLastRow = 22;

// The chart's model of `schedule`: its rows by the loan's years.
chart::ChartModel ScreenChartModel(const Schedule& schedule);

// Draws the chart of ws.tables.Last in the table area in the workspace's colours.
void DrawScheduleChart(Context& ctx);

// Shows the chart until F2 or Esc, then puts back the screen as it was before.
void RunScheduleChart(Context& ctx);

}  // namespace quill
