// Cairo surfaces that write into a string, and the check of a finished drawing.
#pragma once

#include "chart/cairo_library.h"

#include <memory>
#include <string>

namespace quill::chart {

// Appends what cairo writes to the std::string behind `closure`.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { Cairo().cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { Cairo().cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Throws std::runtime_error naming `what` when `status` is a failure.
void Check(cairo_status_t status, const char* what);

}  // namespace quill::chart
