// The program from the title screen to its end, on any console.
#pragma once

#include "workspace/context.h"

namespace quill {

struct ProgramResult {
  int code = 0;
  bool version_line = false;  // Esc on the menu: the version line goes on the user's screen
};

// The line the normal exit leaves on the screen: "QUILL Version  2.04".
std::string ExitLine();

// Runs start-up (date, title screen and its wait, start values), the main screen and the menu,
// and the exit. The workspace already holds the configuration file's values.
ProgramResult RunQuill(Context& ctx);

}  // namespace quill
