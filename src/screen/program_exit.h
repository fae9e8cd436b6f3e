// Ending the program: thrown from wherever the user ends it and caught by RunQuill, which
// shows the last screen and returns the code; main then gives the terminal back.
#pragma once

namespace quill {

struct ProgramExit {
  int code = 0;
};

}  // namespace quill
