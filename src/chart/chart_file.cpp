/*
 * Picks a chart format from a file name's ending and renders a chart model to the bytes of that
 * format. RenderChart creates the matching cairo surface, DrawOn draws on it and checks its
 * status, and AppendToString gathers the output in one local string. SVG and PDF surfaces write
 * their bytes by the time they are finished, whereas a PNG is drawn in memory first and encoded
 * afterwards.
 */
#include "chart/chart_file.h"

#include "chart/cairo_library.h"

#include <algorithm>
#include <cctype>

#include "chart/cairo_output.h"
#include "chart/draw_chart.h"

namespace quill::chart {

namespace {

bool EndsWith(std::string_view name, std::string_view ending) {
  // Without this test, a name shorter than the ending would put the start iterator below before
  // the name's first character.
  if (name.size() < ending.size()) {
    return false;
  }
  return std::equal(
      ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Draws the chart on `surface`; a surface that writes a stream is finished, so that every byte
// has been written.
void DrawOn(cairo_surface_t* surface, const ChartModel& model, bool finish = true) {
  Check(Cairo().cairo_surface_status(surface), "chart surface");
  const ContextPtr cr(Cairo().cairo_create(surface));
  DrawChart(cr.get(), model);
  Cairo().cairo_show_page(cr.get());
  Check(Cairo().cairo_status(cr.get()), "chart drawing");
  // An image surface is only flushed, since a finished surface can't be used any more and
  // RenderChart has yet to encode its pixels.
  if (finish) {
    Cairo().cairo_surface_finish(surface);
  } else {
    Cairo().cairo_surface_flush(surface);
  }
  Check(Cairo().cairo_surface_status(surface), "chart output");
}

}  // namespace

std::optional<ChartFormat> ChartFormatOf(std::string_view file) {
  if (file == "-" || EndsWith(file, ".svg")) {
    return ChartFormat::Svg;
  }
  if (EndsWith(file, ".png")) {
    return ChartFormat::Png;
  }
  if (EndsWith(file, ".pdf")) {
    return ChartFormat::Pdf;
  }
  return std::nullopt;
}

std::string RenderChart(const ChartModel& model, ChartFormat format) {
  // The stream surfaces hold a pointer to this string, so it is declared outside the switch and
  // outlives them.
  std::string out;
  switch (format) {
    case ChartFormat::Svg: {
      const SurfacePtr surface(Cairo().cairo_svg_surface_create_for_stream(
          AppendToString, &out, kChartWidth, kChartHeight));
      Cairo().cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
      DrawOn(surface.get(), model);
      break;
    }
    case ChartFormat::Pdf: {
      const SurfacePtr surface(Cairo().cairo_pdf_surface_create_for_stream(
          AppendToString, &out, kChartWidth, kChartHeight));
      Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                             model.title.c_str());
      Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "QUILL");
      DrawOn(surface.get(), model);
      break;
    }
    case ChartFormat::Png: {
      const SurfacePtr surface(Cairo().cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(kChartWidth), static_cast<int>(kChartHeight)));
      DrawOn(surface.get(), model, false);
      Check(Cairo().cairo_surface_write_to_png_stream(surface.get(), AppendToString, &out),
            "PNG output");
      break;
    }
  }
  return out;
}

}  // namespace quill::chart
