// A headless console that can hold the typed keys back, for printouts that must meet a key only
// at a given moment (once the printer waits, once a FIFO is full): the program sees a key
// waiting only once `keys_visible` says so, and `on_key_check` runs whenever it looks for one.
#pragma once

#include <functional>

#include "platform/headless_console.h"

namespace quill {

class GatedConsole : public HeadlessConsole {
 public:
  bool key_waiting() override {
    if (on_key_check) {
      on_key_check();
    }
    return (!keys_visible || keys_visible()) && HeadlessConsole::key_waiting();
  }
  std::function<void()> on_key_check;
  std::function<bool()> keys_visible;
};

}  // namespace quill
