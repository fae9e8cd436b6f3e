// The main screen with its sixteen-item menu, and the menu loop that runs every item.
#pragma once

#include "shell/menu_items.h"
#include "workspace/context.h"

namespace quill {

void DrawMainScreen(Screen& s, const Colors& c);

// Runs the menu until Esc.
void RunMainMenu(Context& ctx);

}  // namespace quill
