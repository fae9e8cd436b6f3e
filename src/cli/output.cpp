/*
 * Delivers bytes completely despite partial writes and signals, and reduces a message to one
 * displayable line for standard error.
 */
#include "cli/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/shown_text.h"

namespace quill::cli {

bool WriteInOneGo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};  // standard output left non-blocking by whoever opened it
      // Waits without a time limit until the descriptor is ready, instead of retrying in a busy
      // loop.
      poll(&out, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

std::string ErrorLine(std::string_view message) {
  // Removed before the control bytes are shown, or the line end itself would appear as \x0A.
  if (message.ends_with('\n')) {
    message.remove_suffix(1);
  }
  return ShowControlBytes(message) + "\n";
}

void WriteErrorLine(std::string_view message) { WriteInOneGo(STDERR_FILENO, ErrorLine(message)); }

}  // namespace quill::cli
