#include "platform/target_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

extern char** environ;

namespace quill {
namespace {

constexpr const char* kShell = "/bin/sh";
constexpr const char* kDefaultFile = "quill.prn";

// The first word of a shell command, when it is a plain word; empty when the command starts
// with anything the shell reads otherwise (a subshell, a redirection, an assignment, quotes).
std::string FirstWord(std::string_view command) {
  std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return {};
  }
  std::string word;
  for (std::size_t i = start; i < command.size(); ++i) {
    const char c = command[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == ';' || c == '&' || c == '|') {
      break;
    }
    if (c == '<' || c == '>' || c == '(' || c == ')' || c == '`' || c == '$' || c == '"' ||
        c == '\'' || c == '\\' || c == '=' || c == '{' || c == '}' || c == '*' || c == '?' ||
        c == '[' || c == '~') {
      return {};
    }
    word.push_back(c);
  }
  return word;
}

// The signals a child gets back in their default state (this program ignores or holds back
// SIGPIPE and SIGXFSZ, and a command should die of them as usual).
void ResetChildSignals(posix_spawnattr_t& attributes) {
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_number :
       {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigaddset(&defaults, signal_number);
  }
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Starts /bin/sh with `arguments`, standard input from `stdin_fd` (or /dev/null when -1) and
// output to /dev/null. Returns the process id, or -1.
pid_t SpawnShell(const std::array<const char*, 6>& arguments, int stdin_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  ResetChildSignals(attributes);
  pid_t pid = -1;
  // posix_spawn takes non-const argument strings but does not change them.
  const int failed = posix_spawn(&pid, kShell, &actions, &attributes,
                                 const_cast<char* const*>(arguments.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return status;
}

// How long one wait on the target lasts before the printout asks whether to stop waiting.
constexpr int kWaitSliceMs = 20;
// A command that has read nothing of its pipe for this long has stopped reading.
constexpr int kReadingPauseMs = 1000;
// How long a command that has read everything may take to end before it is left to itself.
constexpr int kExitGraceMs = 3000;

using Clock = std::chrono::steady_clock;

std::string Reason(int error) { return std::strerror(error); }

void PauseOneSlice() {
  const timespec pause{0, kWaitSliceMs * 1000000L};
  nanosleep(&pause, nullptr);
}

// Why a file that does not exist yet cannot be created: its directory's problem, or "" when
// it can be.
std::string CreateProblem(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat info {};
  if (stat(directory.c_str(), &info) != 0) {
    return Reason(errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return Reason(ENOTDIR);
  }
  return access(directory.c_str(), W_OK | X_OK) == 0 ? std::string() : Reason(errno);
}

bool IsFifo(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Bytes written into a pipe that its reader has not read yet; -1 when that cannot be told.
int UnreadBytes(int fd) {
  int unread = 0;
  return ioctl(fd, FIONREAD, &unread) == 0 ? unread : -1;
}

// Takes a signal this printout raised off again, so that it reaches nobody.
void DiscardRaised(const sigset_t& pending, int signal_number, bool was_pending) {
  if (!was_pending && sigismember(&pending, signal_number) == 1) {
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    const timespec no_wait{0, 0};
    sigtimedwait(&just_this, nullptr, &no_wait);
  }
}

}  // namespace

TargetPrinter::TargetPrinter(std::string_view target) {
  if (target.empty()) {
    target_ = kDefaultFile;
  } else if (target.front() == '|') {
    command_ = true;
    target_ = std::string(target.substr(1));
  } else {
    target_ = std::string(target);
  }
}

TargetPrinter TargetPrinter::FromEnvironment() {
  const char* value = std::getenv("QUILL_PRINTER");
  return TargetPrinter(value == nullptr ? std::string_view() : std::string_view(value));
}

TargetPrinter::~TargetPrinter() {
  close_probe();
  close(PrintoutEnd::Stopped, DontWait);
  reap_ended_commands();  // commands still running are left to end by themselves
}

std::string TargetPrinter::problem() {
  reap_ended_commands();
  return command_ ? command_problem() : file_problem();
}

std::string TargetPrinter::command_problem() const {
  if (target_.find_first_not_of(" \t") == std::string::npos) {
    return "No printer command given";
  }
  if (access(kShell, X_OK) != 0) {
    return std::string("Cannot run ") + kShell + ": " + Reason(errno);
  }
  const std::string word = FirstWord(target_);
  if (word.empty()) {
    return {};
  }
  const std::array<const char*, 6> arguments = {"sh", "-c",         "command -v -- \"$1\"",
                                                "sh", word.c_str(), nullptr};
  const pid_t pid = SpawnShell(arguments, -1);
  if (pid < 0) {
    return std::string("Cannot run ") + kShell + ": " + Reason(errno);
  }
  const int status = WaitFor(pid);
  if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return {};
  }
  return "Cannot run " + word + ": command not found";
}

std::string TargetPrinter::file_problem() {
  // O_NONBLOCK: a FIFO without a reader is "not ready" instead of a wait without end. The file
  // opened is kept for the printout that follows: closing it would show a FIFO's reader an end
  // of input before the printout has begun.
  close_probe();
  const int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    probe_fd_ = fd;
    return {};
  }
  const int error = errno;
  std::string why;
  if (error == ENOENT) {
    why = CreateProblem(target_);
    if (why.empty()) {
      return {};
    }
  } else if (error == ENXIO && IsFifo(target_)) {
    why = "nothing reads from it";
  } else {
    why = Reason(error);
  }
  return "Cannot open " + target_ + ": " + why;
}

bool TargetPrinter::open(const StopWaiting& stop) {
  close(PrintoutEnd::Stopped, DontWait);
  reap_ended_commands();
  failed_ = false;
  hold_signals();
  if (command_ ? open_command() : open_file(stop)) {
    return true;
  }
  release_signals();
  return false;
}

bool TargetPrinter::open_file(const StopWaiting& stop) {
  // Kept non-blocking: a device or FIFO that does not take the bytes makes the writes wait in
  // slices, asking `stop` in between.
  fd_ = std::exchange(probe_fd_, -1);
  if (fd_ < 0) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0666);
  }
  if (fd_ < 0) {
    return false;
  }
  struct stat info {};
  regular_file_ = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  on_terminal_ = isatty(fd_) == 1;
  if (regular_file_) {
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno != EWOULDBLOCK) {
        break;  // a file system without locks: print without one
      }
      if (stop()) {
        ::close(fd_);
        fd_ = -1;
        return false;
      }
      PauseOneSlice();
    }
    start_length_ = fstat(fd_, &info) == 0 ? info.st_size : 0;
  }
  return true;
}

bool TargetPrinter::open_command() {
  if (target_.find_first_not_of(" \t") == std::string::npos) {
    return false;
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) {
    return false;
  }
  const std::array<const char*, 6> arguments = {"sh",    "-c",    target_.c_str(),
                                                nullptr, nullptr, nullptr};
  child_ = SpawnShell(arguments, pipe_fds[0]);
  ::close(pipe_fds[0]);
  if (child_ < 0) {
    ::close(pipe_fds[1]);
    return false;
  }
  fd_ = pipe_fds[1];
  fcntl(fd_, F_SETFL, O_NONBLOCK);
  return true;
}

std::size_t TargetPrinter::write(std::string_view bytes, const StopWaiting& stop) {
  std::size_t written = 0;
  while (written < bytes.size() && fd_ >= 0 && !failed_) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (stop()) {
        break;
      }
      pollfd target{fd_, POLLOUT, 0};
      poll(&target, 1, kWaitSliceMs);
    } else {
      failed_ = true;  // a full disk, the size limit, a command that has gone away
    }
  }
  return written;
}

bool TargetPrinter::close(PrintoutEnd end, const StopWaiting& stop) {
  bool printed = true;
  if (fd_ >= 0) {
    if (end == PrintoutEnd::Failed && regular_file_) {
      ftruncate(fd_, start_length_);  // what was there before stays untouched
    }
    const bool took_everything =
        child_ > 0 && end == PrintoutEnd::Printed && command_took_everything(stop);
    ::close(fd_);  // the lock goes with it
    fd_ = -1;
    if (took_everything) {
      const int status = wait_for_exit(stop);
      printed = status < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  if (child_ > 0) {
    unreaped_.push_back(child_);
    child_ = -1;
  }
  regular_file_ = false;
  release_signals();
  return printed;
}

bool TargetPrinter::command_took_everything(const StopWaiting& stop) const {
  int unread = UnreadBytes(fd_);
  Clock::time_point last_read = Clock::now();
  while (unread > 0) {
    pollfd pipe_end{fd_, 0, 0};  // wakes only when the reader has closed the pipe
    if (poll(&pipe_end, 1, kWaitSliceMs) > 0 && (pipe_end.revents & POLLERR) != 0) {
      return true;
    }
    const int now_unread = UnreadBytes(fd_);
    if (now_unread != unread) {
      last_read = Clock::now();
      unread = now_unread;
    } else if (Clock::now() - last_read > std::chrono::milliseconds(kReadingPauseMs) || stop()) {
      return false;
    }
  }
  return unread == 0;
}

int TargetPrinter::wait_for_exit(const StopWaiting& stop) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kExitGraceMs);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_) {
      child_ = -1;
      return status;
    }
    if ((ended < 0 && errno != EINTR) || Clock::now() > deadline || stop()) {
      return -1;
    }
    PauseOneSlice();
  }
}

void TargetPrinter::hold_signals() {
  if (holding_signals_) {
    return;
  }
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGPIPE);
  sigaddset(&held, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &held, &saved_mask_);
  sigset_t pending;
  sigpending(&pending);
  pipe_was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  size_limit_was_pending_ = sigismember(&pending, SIGXFSZ) == 1;
  holding_signals_ = true;
}

void TargetPrinter::release_signals() {
  if (!holding_signals_) {
    return;
  }
  sigset_t pending;
  sigpending(&pending);
  DiscardRaised(pending, SIGPIPE, pipe_was_pending_);
  DiscardRaised(pending, SIGXFSZ, size_limit_was_pending_);
  pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  holding_signals_ = false;
}

void TargetPrinter::close_probe() {
  if (probe_fd_ >= 0) {
    ::close(probe_fd_);
    probe_fd_ = -1;
  }
}

void TargetPrinter::reap_ended_commands() {
  std::erase_if(unreaped_, [](pid_t pid) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    return ended == pid || (ended < 0 && errno == ECHILD);
  });
}

}  // namespace quill
