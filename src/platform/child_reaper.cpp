#include "platform/child_reaper.h"

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace quill {
namespace {

// A handful is plenty: a command is kept only from the printout that left it until it ends.
constexpr std::size_t kKeptChildren = 32;

// 0 marks a free place. Lock-free atomics are the one shared state a signal handler may touch.
std::array<std::atomic<pid_t>, kKeptChildren> kept{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

}  // namespace

bool ReapWhenEnded(pid_t pid) {
  for (std::atomic<pid_t>& place : kept) {
    pid_t free = 0;
    if (place.compare_exchange_strong(free, pid)) {
      ReapEndedChildren();  // it may have ended before it was kept, its SIGCHLD already gone
      return true;
    }
  }
  return false;
}

void ReapEndedChildren() {
  const int saved_errno = errno;
  for (std::atomic<pid_t>& place : kept) {
    pid_t pid = place.load();
    if (pid <= 0) {
      continue;
    }
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    // Reaped now, or no longer a child of ours (reaped by someone else): the place is free.
    // A handler that ran in between may have freed it already.
    if (ended == pid || (ended < 0 && errno == ECHILD)) {
      place.compare_exchange_strong(pid, 0);
    }
  }
  errno = saved_errno;
}

}  // namespace quill
