// A chart as the bytes of a file: SVG, PNG or PDF, each drawn by cairo's surface of that kind
// from the one drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_model.h"

namespace quill::chart {

enum class ChartFormat { Svg, Png, Pdf };

// The format a file name asks for by its ending (.svg, .png or .pdf, in any case); "-" (standard
// output) is SVG. nullopt for any other name.
std::optional<ChartFormat> ChartFormatOf(std::string_view file);

// The whole file. Throws std::runtime_error when cairo fails.
std::string RenderChart(const ChartModel& model, ChartFormat format);

}  // namespace quill::chart
