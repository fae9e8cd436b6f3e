// The help windows of the main menu: one fixed explanation per menu item (its row of the menu
// table names it), opened with F1 or Alt-H on the highlighted item and closed by any key.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "workspace/context.h"

namespace quill {

// Every help window has the top-left corner of its interior at column 5, row 5.
constexpr int kHelpLeft = 5;
constexpr int kHelpTop = 5;

// One window: the right column and bottom row of its interior, its title and its text rows.
// The interior is one row taller than the text, so the cursor rests on its last, empty row.
struct HelpEntry {
  std::uint8_t X2;
  std::uint8_t Y2;
  std::string_view Title;
  std::span<const std::string_view> Lines;
};

// Opens the help window `entry` with a shadow (frame WindowForeground on WindowBackground),
// writes its text in HeadingColor, waits for one key, discards it and closes the window: the
// screen is then exactly as before the call.
void ShowHelp(Screen& s, const Colors& c, const HelpEntry& entry);

}  // namespace quill
