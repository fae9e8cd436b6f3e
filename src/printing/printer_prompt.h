// The printer prompt: asks the user to ready the printer before a printout.
#pragma once

#include <functional>
#include <string>

#include "workspace/context.h"

namespace quill {

// The prompt window: beeps, asks to ready the printer and returns the key that ended it: Esc, or
// the key that found the printer ready. A printer that is not ready costs a beep per key, and
// the window's line then says what cannot be opened and why.
EditResult AskPrinterReady(Context& ctx, const std::string& title, int background);

// The prompt window again after a failed printout (whose bell has rung): its line says why the
// printout failed until a key is pressed. The key only closes it; F1 tries again.
void ShowPrintFailure(Screen& s, const Colors& c, const std::string& title, int background,
                      const std::string& failure);

// Asks for the printer, calls `print` once it is ready, and shows why when the printout failed
// (the printer's failure).
void PrintWhenReady(Context& ctx, const std::string& title, int background,
                    const std::function<void()>& print);

}  // namespace quill
