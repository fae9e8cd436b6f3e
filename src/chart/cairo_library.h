// cairo and FreeType, opened the first time a chart or a PDF is drawn rather than when the
// program starts: the libraries and the dozen more they bring (fontconfig, pixman, libpng, X11
// client libraries) cost every other command and the full-screen program their loading and
// memory otherwise. Only the headers are used at build time; every call goes through Cairo().
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace quill::chart {

// The functions the charts and PDF printouts call, by library.
#define QUILL_CAIRO_FUNCTIONS(X)                                                                   \
  X(cairo_clip)                                                                                    \
  X(cairo_create)                                                                                  \
  X(cairo_destroy)                                                                                 \
  X(cairo_fill)                                                                                    \
  X(cairo_font_extents)                                                                            \
  X(cairo_font_face_destroy)                                                                       \
  X(cairo_font_face_status)                                                                        \
  X(cairo_ft_font_face_create_for_ft_face)                                                         \
  X(cairo_image_surface_create)                                                                    \
  X(cairo_line_to)                                                                                 \
  X(cairo_move_to)                                                                                 \
  X(cairo_paint)                                                                                   \
  X(cairo_pdf_surface_create_for_stream)                                                           \
  X(cairo_pdf_surface_set_metadata)                                                                \
  X(cairo_rectangle)                                                                               \
  X(cairo_restore)                                                                                 \
  X(cairo_save)                                                                                    \
  X(cairo_set_dash)                                                                                \
  X(cairo_set_font_face)                                                                           \
  X(cairo_set_font_size)                                                                           \
  X(cairo_set_line_join)                                                                           \
  X(cairo_set_line_width)                                                                          \
  X(cairo_set_source_rgb)                                                                          \
  X(cairo_show_page)                                                                               \
  X(cairo_show_text)                                                                               \
  X(cairo_status)                                                                                  \
  X(cairo_status_to_string)                                                                        \
  X(cairo_stroke)                                                                                  \
  X(cairo_surface_destroy)                                                                         \
  X(cairo_surface_finish)                                                                          \
  X(cairo_surface_flush)                                                                           \
  X(cairo_surface_status)                                                                          \
  X(cairo_surface_write_to_png_stream)                                                             \
  X(cairo_svg_surface_create_for_stream)                                                           \
  X(cairo_svg_surface_set_document_unit)                                                           \
  X(cairo_text_extents)                                                                            \
  X(cairo_toy_font_face_create)
#define QUILL_FREETYPE_FUNCTIONS(X)                                                                \
  X(FT_Init_FreeType)                                                                              \
  X(FT_New_Face)                                                                                   \
  X(FT_Done_Face)

// Each function under its own name, so that a call reads as the library's documentation has it.
struct CairoLibrary {
#define QUILL_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
  QUILL_CAIRO_FUNCTIONS(QUILL_FUNCTION_POINTER)
  QUILL_FREETYPE_FUNCTIONS(QUILL_FUNCTION_POINTER)
#undef QUILL_FUNCTION_POINTER
};

// The libraries, opened on the first call and kept open. Throws std::runtime_error naming the
// library or function that could not be found (the Debian packages libcairo2 and libfreetype6).
const CairoLibrary& Cairo();

}  // namespace quill::chart
