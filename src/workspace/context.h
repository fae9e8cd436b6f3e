// What every screen works with: the screen toolkit, the printer and the working values, with
// the workspace's colours applied to the toolkit's windows and fields.
#pragma once

#include <string_view>

#include "platform/printer.h"
#include "screen/form.h"
#include "screen/screen.h"
#include "workspace/workspace.h"

namespace quill {

struct Context {
  Screen& screen;
  Printer& printer;
  Workspace& ws;
  // The main screen as drawn at start: the schedule screens return to it.
  SavedScreen mainScreen{};
  // The main menu's highlighted item (1 to 16).
  int menuSelection = 1;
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

// The field being edited in a calculator or schedule-input window: NormalColor on
// WindowBackground.
inline FieldColors EditedField(const Colors& colors) {
  return {colors.NormalColor, colors.WindowBackground};
}

}  // namespace quill
