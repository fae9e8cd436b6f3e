// The sixteen main-menu items, one row each: where the item stands and its caption, the screen
// it runs, when Enter on it is refused, its help window and the header of its schedule printout.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "schedules/schedule_print.h"
#include "shell/help.h"
#include "workspace/context.h"

namespace quill {

struct MenuEntry {
  int column;
  int row;
  std::string_view caption;  // padded with blanks to 35 characters when drawn
  void (*run)(Context& ctx, const MenuEntry& item);
  bool (*refused)(const Workspace& ws) = nullptr;  // when Enter only rings the bell; null: never
  HelpEntry help{};
  // The lines the item's schedule printout starts its pages with; the item's screen passes
  // them to the printing code.
  ScheduleHeader header = ScheduleHeader::Standard;
};

// Items 1 to 16 at index 0 to 15.
const std::array<MenuEntry, 16>& MenuTable();
// The caption of item `item` (1-16), blank-padded to 35 characters.
std::string MenuCaption(int item);

// Enter on item `item`: its screen, or the bell when it is refused.
void RunMenuItem(Context& ctx, int item);
// Help for the highlighted item (F1 or Alt-H on the menu).
void ShowMenuHelp(Screen& s, const Colors& c, int item);

}  // namespace quill
