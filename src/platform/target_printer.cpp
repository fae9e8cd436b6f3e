#include "platform/target_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// The signals a child gets back in their default state (this program ignores SIGPIPE, and a
// command should die of it as usual).
void ResetChildSignals(posix_spawnattr_t& attributes) {
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_number : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU}) {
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

bool DirectoryAllowsCreate(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat info {};
  return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(directory.c_str(), W_OK | X_OK) == 0;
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

TargetPrinter::TargetPrinter(TargetPrinter&& other) noexcept
    : command_(other.command_), target_(std::move(other.target_)),
      fd_(std::exchange(other.fd_, -1)), child_(std::exchange(other.child_, -1)),
      failed_(other.failed_) {}

TargetPrinter::~TargetPrinter() { close(); }

bool TargetPrinter::ready() {
  if (command_) {
    if (target_.find_first_not_of(" \t") == std::string::npos || access(kShell, X_OK) != 0) {
      return false;
    }
    const std::string word = FirstWord(target_);
    if (word.empty()) {
      return true;
    }
    const std::array<const char*, 6> arguments = {
        "sh", "-c", "command -v -- \"$1\"", "sh", word.c_str(), nullptr};
    const pid_t pid = SpawnShell(arguments, -1);
    if (pid < 0) {
      return false;
    }
    const int status = WaitFor(pid);
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // O_NONBLOCK: a FIFO without a reader is "not ready" instead of a wait without end.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == ENOENT && DirectoryAllowsCreate(target_);
}

bool TargetPrinter::open() {
  close();
  failed_ = false;
  return command_ ? open_command() : open_file();
}

bool TargetPrinter::open_file() {
  fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               0666);
  if (fd_ < 0) {
    return false;
  }
  // Opened without waiting; written with waiting (a slow device takes its time).
  const int flags = fcntl(fd_, F_GETFL);
  if (flags >= 0) {
    fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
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
  const std::array<const char*, 6> arguments = {"sh", "-c", target_.c_str(), nullptr, nullptr,
                                                nullptr};
  child_ = SpawnShell(arguments, pipe_fds[0]);
  ::close(pipe_fds[0]);
  if (child_ < 0) {
    ::close(pipe_fds[1]);
    return false;
  }
  fd_ = pipe_fds[1];
  return true;
}

bool TargetPrinter::write(std::string_view bytes) {
  if (fd_ < 0 || failed_) {
    return false;
  }
  // A command (or a FIFO's reader) that has gone away makes the write fail with EPIPE; SIGPIPE
  // is held back meanwhile and the one this write raised is taken off again, so it reaches
  // nobody.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t previous_mask;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous_mask);
  sigset_t pending;
  sigpending(&pending);
  const bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error = n < 0 ? errno : EIO;
      failed_ = true;
      break;
    }
  }
  if (error == EPIPE && !already_pending) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
  return !failed_;
}

void TargetPrinter::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (child_ > 0) {
    WaitFor(child_);
    child_ = -1;
  }
}

}  // namespace quill
