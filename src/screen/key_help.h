// The key help of the menus and schedule screens: pairs of a key's name and what it does,
// written one after the other in two colours.
#pragma once

#include <functional>
#include <initializer_list>

#include "screen/screen.h"

namespace quill {

struct KeyHelp {
  const char* key;      // e.g. "F1", " Esc"
  const char* meaning;  // e.g. " = Print  "
};

// Writes every pair from the cursor on: the key in `keyColor`, its meaning in `meaningColor`.
void WriteKeyHelp(Screen& screen, int keyColor, int meaningColor,
                  std::initializer_list<KeyHelp> keys);

// The key bar of rows 23 to 25: a box in `boxColor` on `background`, the keys from column 3 of
// row 24 in `keyColor`, their meanings in `meaningColor`.
void DrawKeyBar(Screen& screen, int boxColor, int keyColor, int meaningColor, int background,
                std::initializer_list<KeyHelp> keys);

// The colours of a highlight bar's list.
struct BarColors {
  int highlight;   // the background of the item under the bar (black text on it)
  int foreground;  // every other item
  int background;
};

// A highlight bar over a list: the item `selection` drawn highlighted, a key read and handed to
// `onKey` (which may move `selection` or act on it), the item left drawn plain again; until Esc.
// `drawItem` writes an item in the current colours.
void RunHighlightBar(Screen& screen, BarColors colors, int& selection,
                     const std::function<void(int item)>& drawItem,
                     const std::function<void(const Key& key, int& selection)>& onKey);

}  // namespace quill
