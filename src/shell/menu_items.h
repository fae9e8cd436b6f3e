// What each main-menu item runs.
#pragma once

#include "workspace/workspace.h"

namespace quill {

void RunMenuItem(Context& ctx, int item);
// Help for the highlighted item (F1 or Alt-H on the menu).
void ShowMenuHelp(Context& ctx, int item);

}  // namespace quill
