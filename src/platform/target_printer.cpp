#include "platform/target_printer.h"

#include <fcntl.h>
#include <limits.h>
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
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/child_reaper.h"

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

constexpr const char* kDidNotRead = "printer command did not read the report";
constexpr const char* kDidNotEnd = "printer command did not end";

std::string Reason(int error) { return std::strerror(error); }

// What a command's wait status says of the printout: empty when it exited 0.
std::string ExitFailure(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 0 ? std::string() : "printer command exited " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) {
    return "printer command died from signal " + std::to_string(WTERMSIG(status));
  }
  return kDidNotEnd;
}

// The next piece of `bytes` to write in one go: whole lines that fit in PIPE_BUF bytes (a pipe
// takes such a write whole or not at all), or PIPE_BUF bytes of a line longer than that.
std::size_t WholeLinesPiece(std::string_view bytes) {
  if (bytes.size() <= PIPE_BUF && (bytes.empty() || bytes.back() == '\n')) {
    return bytes.size();
  }
  const std::size_t lastEnd = bytes.substr(0, PIPE_BUF).rfind('\n');
  if (lastEnd != std::string_view::npos) {
    return lastEnd + 1;
  }
  return std::min<std::size_t>(bytes.size(), PIPE_BUF);
}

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

std::string TargetPrinter::failure() const { return failure_; }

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
  failure_.clear();
  shell_failure_.clear();
  hold_signals();
  if (command_ ? open_command() : open_file(stop)) {
    return true;
  }
  release_signals();
  return false;
}

namespace {

// "out.csv" as printout `n` (1 on) names it: "out.csv", "out-2.csv", "out-3.csv" ...
std::string NumberedCsvName(const std::string& target, int n) {
  if (n <= 1) {
    return target;
  }
  const std::size_t dot = target.size() - std::string_view(".csv").size();
  return target.substr(0, dot) + "-" + std::to_string(n) + target.substr(dot);
}

}  // namespace

int TargetPrinter::open_new_csv_file() {
  created_.clear();
  constexpr int kMostFiles = 100000;
  for (int n = 1; n <= kMostFiles; ++n) {
    const std::string name = NumberedCsvName(target_, n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      created_ = name;
      return fd;
    }
    if (errno != EEXIST) {
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

bool TargetPrinter::open_file(const StopWaiting& stop) {
  // Kept non-blocking: a device or FIFO that does not take the bytes makes the writes wait in
  // slices, asking `stop` in between.
  fd_ = std::exchange(probe_fd_, -1);
  created_.clear();
  struct stat named {};
  const bool named_is_file_or_free =
      stat(target_.c_str(), &named) == 0 ? S_ISREG(named.st_mode) : errno == ENOENT;
  if (takes_csv() && named_is_file_or_free) {
    // One whole CSV a file: a printout never appends a second table to an earlier one, but
    // goes to the next free name. A device named *.csv is written as it is.
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = open_new_csv_file();
  } else if (fd_ < 0) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0666);
  }
  if (fd_ < 0) {
    failure_ = "Cannot open " + target_ + ": " + Reason(errno);
    return false;
  }
  if (!created_.empty()) {
    regular_file_ = true;
    whole_lines_ = false;
    on_terminal_ = false;
    start_length_ = 0;
    return true;  // a file of its own: no other printout writes to it
  }
  struct stat info {};
  regular_file_ = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  whole_lines_ = !regular_file_;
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
    failure_ = "No printer command given";
    return false;
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) {
    failure_ = "Cannot run " + target_ + ": " + Reason(errno);
    return false;
  }
  const std::array<const char*, 6> arguments = {"sh",    "-c",    target_.c_str(),
                                                nullptr, nullptr, nullptr};
  child_ = SpawnShell(arguments, pipe_fds[0]);
  ::close(pipe_fds[0]);
  if (child_ < 0) {
    failure_ = std::string("Cannot run ") + kShell + ": " + Reason(errno);
    ::close(pipe_fds[1]);
    return false;
  }
  whole_lines_ = true;
  fd_ = pipe_fds[1];
  fcntl(fd_, F_SETFL, O_NONBLOCK);
  return true;
}

std::size_t TargetPrinter::write(std::string_view bytes, const StopWaiting& stop) {
  std::size_t written = 0;
  while (written < bytes.size() && fd_ >= 0 && !failed_) {
    const std::string_view rest = bytes.substr(written);
    const std::size_t piece = whole_lines_ ? WholeLinesPiece(rest) : rest.size();
    const ssize_t n = ::write(fd_, rest.data(), piece);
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
      // A full disk, the size limit, a command that has gone away.
      failed_ = true;
      const int error = n < 0 ? errno : EIO;
      failure_ = command_ && error == EPIPE ? std::string(kDidNotRead)
                                            : "Cannot write to " + target_ + ": " + Reason(error);
    }
  }
  return written;
}

bool TargetPrinter::close(PrintoutEnd end, const StopWaiting& stop) {
  bool printed = true;
  if (fd_ >= 0) {
    if (end == PrintoutEnd::Failed && !created_.empty()) {
      unlink(created_.c_str());  // a failed CSV leaves no file behind
    } else if (end == PrintoutEnd::Failed && regular_file_) {
      ftruncate(fd_, start_length_);  // what was there before stays untouched
    }
    const bool command = child_ > 0;
    const CommandRead read = command && end == PrintoutEnd::Printed && !failed_
                                 ? command_read_everything(stop)
                                 : CommandRead::All;
    ::close(fd_);  // the lock goes with it; a command sees the end of its input
    fd_ = -1;
    if (failed_) {
      printed = false;  // a write failed: the printout failed whatever the command does now
    } else if (command && end == PrintoutEnd::Printed) {
      if (read == CommandRead::All) {
        failure_ = command_exit_failure(stop);
      } else if (read == CommandRead::Failed) {
        failure_ = shell_failure_;
      } else {
        failure_ = kDidNotRead;
        if (read == CommandRead::GaveUp && child_ > 0) {
          kill(child_, SIGTERM);  // given up: a command left waiting would wait for nothing
        }
      }
      printed = failure_.empty();
    }
  }
  leave_command();
  regular_file_ = false;
  whole_lines_ = false;
  release_signals();
  return printed;
}

TargetPrinter::CommandRead TargetPrinter::command_read_everything(const StopWaiting& stop) {
  for (;;) {
    const int unread = UnreadBytes(fd_);
    if (unread <= 0) {
      return CommandRead::All;  // read to the last byte (or the pipe cannot tell)
    }
    // A shell killed while a command it started still holds the pipe: the printout has failed
    // now, not when that command lets go of the pipe.
    if (shell_ended() && !shell_failure_.empty()) {
      return CommandRead::Failed;
    }
    pollfd pipe_end{fd_, 0, 0};  // wakes only when the reader has closed the pipe
    if (poll(&pipe_end, 1, kWaitSliceMs) > 0 && (pipe_end.revents & POLLERR) != 0) {
      return UnreadBytes(fd_) == 0 ? CommandRead::All : CommandRead::NotAll;
    }
    if (stop()) {
      return CommandRead::GaveUp;
    }
  }
}

bool TargetPrinter::shell_ended() {
  if (child_ <= 0) {
    return true;  // reaped already
  }
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) {
    return false;
  }
  child_ = -1;
  shell_failure_ = ExitFailure(status);
  return true;
}

std::string TargetPrinter::command_exit_failure(const StopWaiting& stop) {
  if (child_ <= 0) {
    return shell_failure_;  // it ended while its reading was waited for
  }
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_) {
      child_ = -1;
      return ExitFailure(status);
    }
    if (ended < 0 && errno != EINTR) {
      return {};  // reaped elsewhere: nothing more to tell
    }
    if (stop()) {
      kill(child_, SIGTERM);
      return kDidNotEnd;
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

void TargetPrinter::leave_command() {
  if (child_ > 0 && !ReapWhenEnded(child_)) {
    unreaped_.push_back(child_);  // no room to keep it: reaped at the next printout
  }
  child_ = -1;
}

void TargetPrinter::reap_ended_commands() {
  ReapEndedChildren();  // without a SIGCHLD handler (no terminal console), the kept ones too
  std::erase_if(unreaped_, [](pid_t pid) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    return ended == pid || (ended < 0 && errno == ECHILD);
  });
}

}  // namespace quill
