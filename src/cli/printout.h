// A printout as bytes: the screen's own print routine run against a printer that keeps what it
// is sent, on a console that nobody sees and that has no key waiting (so nothing stops it).
#pragma once

#include <functional>
#include <string>

#include "workspace/workspace.h"

namespace quill::cli {

std::string CollectPrintout(Workspace& ws, const std::function<void(Context&)>& print);

}  // namespace quill::cli
