// How the command line writes: each answer to standard output in one write, so that answers of
// runs appending to the same file at once never interleave, and each message to standard error
// as one line whose control bytes are shown, never sent.
#pragma once

#include <string>
#include <string_view>

namespace quill::cli {

// Writes `bytes` to `fd` with one write(2) call; only when the system takes part of it (a pipe
// or terminal, a signal) is the rest written after it. False when the bytes did not all arrive.
bool WriteInOneGo(int fd, std::string_view bytes);

// `message` (without its line end, if it has one) as one line for standard error: every control
// byte shown as \xNN, then the line end.
std::string ErrorLine(std::string_view message);

// Writes ErrorLine(message) to standard error in one write.
void WriteErrorLine(std::string_view message);

}  // namespace quill::cli
