/*
 * Turns the schedule in the table into a character chart and lays it over part of the screen until
 * a key dismisses it. The rows become a chart model, the model a grid of coloured cells, and the
 * cells go straight into the screen image. The screen is saved before drawing, since the chart
 * overwrites what was there.
 */
#include "schedules/schedule_chart_view.h"

#include <string>

#include "chart/screen_chart.h"
#include "platform/cp437.h"

namespace quill {

chart::ChartModel ScreenChartModel(const Schedule& schedule) {
  return chart::ModelOf({schedule.begin(), schedule.end()}, schedule.Loan().Principal,
                        schedule.Loan().PaymentsPerYear, "", "");
}

void DrawScheduleChart(Context& ctx) {
  const Colors& c = ctx.ws.colors;
  chart::ScreenChartColors colors;
  colors.background = c.ScreenBackground;
  colors.text = c.NormalColor;
  colors.axis = c.LabelColor;
  colors.balance = c.HeadingColor;
  const chart::ScreenChartGrid grid =
      chart::LayoutScreenChart(ScreenChartModel(ctx.ws.tables.Last), colors);
  ScreenImage& image = ctx.screen.image();
  for (int row = 0; row < chart::kScreenChartHeight; ++row) {
    for (int column = 0; column < chart::kScreenChartWidth; ++column) {
      const chart::ScreenCell& cell =
          grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      std::string utf8;
      AppendUtf8(utf8, cell.ch);
      const std::string cp437 = Utf8ToCp437(utf8);
      // Grid indexes start at 0 and screen columns at 1, so grid cell (0, 0) lands on row 10,
      // column 1.
      Cell& shown = image[static_cast<std::size_t>(CellIndex(column + 1, kChartFirstRow + row))];
      // A screen cell holds one CP437 byte; an empty conversion becomes a space.
      shown.ch = static_cast<std::uint8_t>(cp437.empty() ? ' ' : cp437[0]);
      shown.attr = cell.attr;
    }
  }
}

void RunScheduleChart(Context& ctx) {
  Screen& s = ctx.screen;
  SavedScreen rows;
  s.SaveScreen(rows);
  DrawScheduleChart(ctx);
  while (true) {
    const Key key = s.GetKey();
    // The extended flag tells character codes from scan codes, so both parts are tested.
    if ((!key.extended && key.code == chr::Esc) || (key.extended && key.code == scan::F2)) {
      break;
    }
  }
  s.RestoreScreen(rows);
}

}  // namespace quill
