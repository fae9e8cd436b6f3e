// The printer channel: where printouts go. Each printout opens the target at its start and
// closes it at its end; the bytes are passed through untouched.
#pragma once

#include <string_view>

namespace quill {

class Printer {
 public:
  virtual ~Printer() = default;
  // True when the target can be opened for writing now (the print prompt's readiness test).
  virtual bool ready() = 0;
  // Opens the target for one printout; false when that is not possible.
  virtual bool open() = 0;
  // Writes bytes exactly as given; false when the write failed (the printout then ends).
  virtual bool write(std::string_view bytes) = 0;
  virtual void close() = 0;
  // True when the target wants every printout as CSV (a header line and one line per payment
  // or item) instead of printed pages.
  virtual bool takes_csv() const { return false; }
};

}  // namespace quill
