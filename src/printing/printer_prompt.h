// The printer prompt: asks the user to ready the printer before a printout.
#pragma once

#include <string>

#include "workspace/workspace.h"

namespace quill {

// The prompt window: beeps, asks to ready the printer; true when it is ready and a key other
// than Esc was pressed, false on Esc. A printer that is not ready costs a beep per key, and the
// window's line then says what cannot be opened and why.
bool AskPrinterReady(Context& ctx, const std::string& title, int background);

}  // namespace quill
