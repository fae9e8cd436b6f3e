// The nine screen colours and the frame style, set from the configuration file.
#pragma once

#include <cstdint>

namespace quill {

struct Colors {
  std::uint8_t NormalColor = 7;        // ordinary text, the text of the field being edited
  std::uint8_t HeadingColor = 14;      // titles, calculator frames, messages, schedule lines
  std::uint8_t LabelColor = 11;        // main-screen boxes, computed results
  std::uint8_t KeyColor = 12;          // key names, the version number
  std::uint8_t ScreenBackground = 0;   // main and schedule screens
  std::uint8_t PopupBackground = 4;    // calculator, schedule-input, printing, worksheet windows
  std::uint8_t WindowBackground = 1;   // field being edited, help and category windows
  std::uint8_t WindowForeground = 15;  // frames of help, printing, schedule-input, category windows
  std::uint8_t MenuBarBackground = 7;  // the menu highlight (black text on it)
  // The frame of every window (2: double lines); set at start, not read from the file.
  std::uint8_t FrameStyle = 2;
};

}  // namespace quill
