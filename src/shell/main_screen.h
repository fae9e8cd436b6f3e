// The main screen with its sixteen-item menu, and the menu loop that runs every item.
#pragma once

#include "shell/menu_items.h"
#include "workspace/workspace.h"

namespace quill {

void DrawMainScreen(Context& ctx);

// Runs the menu until Esc.
void RunMainMenu(Context& ctx);

}  // namespace quill
