#pragma once

#include <array>
#include <string>

#include "screen/screen.h"

namespace quill {

// The title screen: the name Quillbank in block letters, light green, in two bands.
void ShowTitleScreen(Screen& screen);

// The sixteen rows the title screen writes (80 code page 437 characters each, the last 79).
const std::array<std::string, 16>& TitleRows();

}  // namespace quill
