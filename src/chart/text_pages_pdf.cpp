/*
 * Draws pages of text lines through cairo into a PDF held in a string. The font is set on the
 * context first, since its ascent places the baselines and its character advance, measured on a
 * separate surface, centres the columns. Cairo hands the bytes to the string as it goes, and the
 * string is complete only once the surface is finished.
 */
#include "chart/text_pages_pdf.h"

#include "chart/cairo_library.h"

#include "chart/cairo_output.h"
#include "chart/fonts.h"

namespace quill::chart {

namespace {

// The advance of one character of the monospace font at the print size.
double ColumnWidth() {
  // Measuring needs a context and a context needs a surface; nothing is drawn, so one pixel is
  // enough.
  const SurfacePtr probe(Cairo().cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const ContextPtr cr(Cairo().cairo_create(probe.get()));
  UseFont(cr.get(), Font::Mono, kPrintFontSize);
  cairo_text_extents_t extents;
  Cairo().cairo_text_extents(cr.get(), "0", &extents);
  return extents.x_advance;
}

}  // namespace

double LeftMargin() {
  // Measured on the first call only. An advance of 6 points would give (612 - 80 * 6) / 2 = 66.
  static const double margin = (kLetterWidth - kPageColumns * ColumnWidth()) / 2;
  return margin;
}

std::string TextPagesPdf(const std::vector<TextPage>& pages, const std::string& title) {
  std::string out;
  // Cairo keeps the address of `out` and appends to it until the surface is finished, so `out` is
  // declared first and outlives the surface.
  const SurfacePtr surface(Cairo().cairo_pdf_surface_create_for_stream(
      AppendToString, &out, kLetterWidth, kLetterHeight));
  Check(Cairo().cairo_surface_status(surface.get()), "PDF surface");
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "QUILL");
  const ContextPtr cr(Cairo().cairo_create(surface.get()));
  UseFont(cr.get(), Font::Mono, kPrintFontSize);
  cairo_font_extents_t font;
  Cairo().cairo_font_extents(cr.get(), &font);
  const double left = LeftMargin();
  int shown = 0;
  for (const TextPage& page : pages) {
    // `first == 0` lets an empty page through once, as a blank sheet; a page of 70 lines runs with
    // `first` 0 and 66, the second sheet holding 4 lines.
    for (std::size_t first = 0; first == 0 || first < page.size(); first += kPageLines) {
      Cairo().cairo_set_source_rgb(cr.get(), 0, 0, 0);
      for (std::size_t line = first; line < page.size() && line < first + kPageLines; ++line) {
        if (page[line].empty()) {
          continue;
        }
        // Cairo places text by its baseline, so the ascent is added to put the top of the first
        // line at the margin.
        const double baseline =
            kTopMargin + static_cast<double>(line - first) * kLinePitch + font.ascent;
        Cairo().cairo_move_to(cr.get(), left, baseline);
        Cairo().cairo_show_text(cr.get(), page[line].c_str());
      }
      Cairo().cairo_show_page(cr.get());
      ++shown;
    }
  }
  if (shown == 0) {
    Cairo().cairo_show_page(cr.get());
  }
  // A cairo context keeps its first error and ignores later drawing, so one check covers the whole
  // loop.
  Check(Cairo().cairo_status(cr.get()), "PDF drawing");
  // Finishing writes the end of the PDF to `out`; the status after it also covers those last
  // writes.
  Cairo().cairo_surface_finish(surface.get());
  Check(Cairo().cairo_surface_status(surface.get()), "PDF output");
  return out;
}

}  // namespace quill::chart
