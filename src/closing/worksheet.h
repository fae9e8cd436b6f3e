// The estimated-closing-costs worksheet (main-menu item 2): the six category totals and the
// cash needed at closing, a highlight over the six lines, Enter into a category's window, F1 to
// print, Esc back to the menu.
#pragma once

#include "workspace/context.h"

namespace quill {

void RunClosingCostWorksheet(Context& ctx);

// The six summary lines (label, a blank, the total) in the current colours, inside the
// worksheet window.
void DrawCategoryLines(Screen& s, const ClosingCosts& closing);

}  // namespace quill
