// The one drawing of a schedule's chart, onto any cairo surface (SVG, PNG and PDF alike): the
// title lines, the yearly interest and principal as stacked bars against the right-hand money
// axis, the balance as a line against the left-hand one (the plain schedule's balance beside a
// modified one, dashed), the years below and a legend. A schedule without payments has its
// title lines and kNoPaymentsToDraw in place of the rest.
#pragma once

#include <cairo.h>

#include "chart/chart_model.h"

namespace quill::chart {

// The size of a chart, in the surface's units (pixels of a PNG, points of a PDF).
constexpr double kChartWidth = 960;
constexpr double kChartHeight = 600;

// The colours of the chart's parts, as red, green and blue from 0 to 1.
struct Rgb {
  double r, g, b;
};
inline constexpr Rgb kBalanceColor{0.10, 0.25, 0.75};
inline constexpr Rgb kPlainBalanceColor{0.55, 0.55, 0.55};
inline constexpr Rgb kInterestColor{0.90, 0.45, 0.15};
inline constexpr Rgb kPrincipalColor{0.30, 0.65, 0.25};

// Draws `model` over the rectangle (0, 0) to (kChartWidth, kChartHeight) of `cr`.
void DrawChart(cairo_t* cr, const ChartModel& model);

}  // namespace quill::chart
