// The terminal went away under the program: end of input, a closed or hung-up terminal, output
// that can no longer be written. Thrown by the terminal console from read_key, key_waiting's
// following read, present, bell and delay; main catches it and ends the program.
#pragma once

#include <stdexcept>

namespace quill {

class TerminalClosed : public std::runtime_error {
 public:
  TerminalClosed() : std::runtime_error("the terminal was closed") {}
};

}  // namespace quill
