// Ending the program: thrown from wherever the user ends it and caught in main, which restores
// the terminal and returns the code.
#pragma once

namespace quill {

struct ProgramExit {
  int code = 0;
};

}  // namespace quill
