/*
 * Writes key names with their meanings in two colours and runs the highlight bar over a list.
 * WriteKeyHelp changes only the text colour, so DrawKeyBar sets the background first.
 */
#include "screen/key_help.h"

namespace quill {

void WriteKeyHelp(Screen& screen, int keyColor, int meaningColor,
                  std::initializer_list<KeyHelp> keys) {
  for (const KeyHelp& help : keys) {
    screen.TextColor(keyColor);
    screen.Write(help.key);
    screen.TextColor(meaningColor);
    screen.Write(help.meaning);
  }
}

void DrawKeyBar(Screen& screen, int boxColor, int keyColor, int meaningColor, int background,
                std::initializer_list<KeyHelp> keys) {
  screen.SetColors(boxColor, background);
  screen.DrawBox(1, 23, 79, 25);
  screen.GotoXY(3, 24);
  WriteKeyHelp(screen, keyColor, meaningColor, keys);
}

void RunHighlightBar(Screen& screen, BarColors colors, int& selection,
                     const std::function<void(int item)>& drawItem,
                     const std::function<void(const Key& key, int& selection)>& onKey) {
  // Remembers the highlighted item, since onKey may move the selection before the old item is
  // redrawn plain.
  int previous = selection;
  Key key;
  do {
    screen.SetHighlight(colors.highlight);
    screen.HideCursor();
    drawItem(selection);
    key = screen.GetKey();
    // Esc is handed over too, before the loop ends. The selection is not range-checked here, so
    // onKey must keep it on an item drawItem can draw.
    onKey(key, selection);
    screen.SetColors(colors.foreground, colors.background);
    drawItem(previous);
    previous = selection;
  } while (key.extended || key.code != chr::Esc);
}

}  // namespace quill
