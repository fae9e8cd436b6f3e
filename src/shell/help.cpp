#include "shell/help.h"

namespace quill {

void ShowHelp(Screen& s, const Colors& c, const HelpEntry& entry) {
  SavedScreen save;
  s.OpenWindow({.rect = {kHelpLeft, kHelpTop, entry.X2, entry.Y2},
                .foreground = c.WindowForeground,
                .background = c.WindowBackground,
                .style = c.FrameStyle,
                .shadow = true,
                .title = entry.Title},
               save);
  s.TextColor(c.HeadingColor);
  s.GotoXY(1, 1);
  for (const std::string_view line : entry.Lines) {
    s.WriteLn(line);
  }
  // Any key closes the window; an extended key arrives whole and means nothing here either.
  (void)s.GetKey();
  s.CloseWindow(save);
}

}  // namespace quill
