// The main screen with its sixteen-item menu, and the menu loop that runs every item.
#pragma once

#include <array>
#include <string>

#include "workspace/workspace.h"

namespace quill {

struct MenuEntry {
  int column;
  int row;
  const char* caption;  // padded with blanks to 35 characters when drawn
};

// Items 1 to 16 at index 0 to 15.
const std::array<MenuEntry, 16>& MenuTable();
// The caption of item `item` (1-16), blank-padded to 35 characters.
std::string MenuCaption(int item);

void DrawMainScreen(Context& ctx);

// Runs the menu until Esc.
void RunMainMenu(Context& ctx);


}  // namespace quill
