/*
 * Loads the two drawing libraries at run time and fills a table of function pointers from them.
 * The function lists in the header drive the lookups, so a name added there is also resolved here.
 */
#include "chart/cairo_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace quill::chart {

namespace {

void* Open(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Read once into a variable, since dlerror clears its message when called.
    const char* reason = dlerror();
    throw std::runtime_error(std::string("cannot load ") + file + ": " +
                             (reason != nullptr ? reason : "not found"));
  }
  return library;
}

template <class Function>
void Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) {
    throw std::runtime_error(std::string("cannot find ") + name + " in the drawing libraries");
  }
}

CairoLibrary Load() {
  CairoLibrary loaded;
  void* cairo = Open("libcairo.so.2");
  void* freetype = Open("libfreetype.so.6");
#define QUILL_FIND_IN_CAIRO(name) Find(cairo, #name, loaded.name);
#define QUILL_FIND_IN_FREETYPE(name) Find(freetype, #name, loaded.name);
  QUILL_CAIRO_FUNCTIONS(QUILL_FIND_IN_CAIRO)
  QUILL_FREETYPE_FUNCTIONS(QUILL_FIND_IN_FREETYPE)
#undef QUILL_FIND_IN_CAIRO
#undef QUILL_FIND_IN_FREETYPE
  return loaded;
}

}  // namespace

const CairoLibrary& Cairo() {
  // Initialised once even with several threads; if Load throws, the next call tries again. The
  // handles are never closed, so the pointers stay valid.
  static const CairoLibrary library = Load();
  return library;
}

}  // namespace quill::chart
