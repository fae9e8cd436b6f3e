// The nine screen colours and the frame style, set from the configuration file.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/screen.h"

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
  std::uint8_t FrameStyle = 2;         // always double-line frames
};

// A popup on PopupBackground in the configured frame style, without a shadow, its frame and
// title in `frame`: HeadingColor for the calculator and worksheet windows, WindowForeground for
// the schedules' input windows.
inline WindowSpec PopupWindow(const Colors& colors, int frame, WindowRect rect,
                              std::string_view title) {
  return {.rect = rect,
          .foreground = frame,
          .background = colors.PopupBackground,
          .style = colors.FrameStyle,
          .title = title};
}

}  // namespace quill
