#include "shell/menu_items.h"

namespace quill {

void RunMenuItem(Context& ctx, int item) {
  (void)ctx;
  switch (item) {
    default:
      break;  // items whose screens do not exist yet do nothing
  }
}

void ShowMenuHelp(Context& ctx, int item) {
  (void)ctx;
  (void)item;
}

}  // namespace quill
