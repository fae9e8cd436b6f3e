/*
 * Collects what cairo streams out in a std::string and turns cairo's failure codes into
 * exceptions.
 */
#include "chart/cairo_output.h"

#include <stdexcept>

namespace quill::chart {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  // An exception must not unwind through cairo's C code, so it becomes a status.
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string(what) + ": " + Cairo().cairo_status_to_string(status));
  }
}

}  // namespace quill::chart
