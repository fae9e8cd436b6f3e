/*
 * Supplies cairo font faces, loading each on first use and keeping it for later calls. Load tries
 * the font file through FreeType and turns to cairo's family lookup if any step of that fails;
 * UseFont combines the cached face with a size.
 */
#include "chart/fonts.h"

#include "chart/cairo_library.h"

#include <array>
#include <string>

namespace quill::chart {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

struct FontFile {
  const char* file;
  const char* family;  // for the fallback lookup
  cairo_font_weight_t weight;
};

// The order must match the Font enum, because FontFace uses the enum's value as the index here and
// in its cache.
constexpr std::array<FontFile, 3> kFiles{{
    {"DejaVuSans.ttf", "DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVuSansMono.ttf", "DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
}};

FT_Library Library() {
  // Runs once; a failed start is kept as nullptr, so every later Load goes straight to the
  // fallback.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    return Cairo().FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }();
  return library;
}

cairo_font_face_t* Load(const FontFile& font) {
  FT_Face face = nullptr;
  const std::string path = std::string(kFontFolder) + font.file;
  if (Library() != nullptr && Cairo().FT_New_Face(Library(), path.c_str(), 0, &face) == 0) {
    cairo_font_face_t* loaded = Cairo().cairo_ft_font_face_create_for_ft_face(face, 0);
    if (Cairo().cairo_font_face_status(loaded) == CAIRO_STATUS_SUCCESS) {
      return loaded;  // kept for the life of the process, like the FreeType face under it
    }
    // The cairo face refers to the FreeType face, so it is released first.
    Cairo().cairo_font_face_destroy(loaded);
    Cairo().FT_Done_Face(face);
  }
  return Cairo().cairo_toy_font_face_create(font.family, CAIRO_FONT_SLANT_NORMAL, font.weight);
}

}  // namespace

cairo_font_face_t* FontFace(Font font) {
  static std::array<cairo_font_face_t*, 3> faces{};
  const auto index = static_cast<std::size_t>(font);
  if (faces[index] == nullptr) {
    faces[index] = Load(kFiles[index]);
  }
  return faces[index];
}

void UseFont(cairo_t* cr, Font font, double size) {
  Cairo().cairo_set_font_face(cr, FontFace(font));
  Cairo().cairo_set_font_size(cr, size);
}

}  // namespace quill::chart
