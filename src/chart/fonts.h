// The fonts of the charts and PDF printouts: DejaVu from the Debian machine's fonts-dejavu-core,
// read from its files with FreeType so that nothing depends on the machine's font configuration
// or locale. A face that cannot be read falls back to cairo's own lookup of the same family.
#pragma once

#include <cairo.h>

namespace quill::chart {

enum class Font { Sans, SansBold, Mono };

// The face for `font`, loaded once and kept for the life of the process (cairo holds it).
cairo_font_face_t* FontFace(Font font);

// Selects `font` at `size` on `cr`.
void UseFont(cairo_t* cr, Font font, double size);

}  // namespace quill::chart
