#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/child_reaper.h"

namespace quill {
namespace {

constexpr std::size_t kMaxSequence = 128;

// Signals whose default action ends the process (without a core dump), as the keyboard or
// another process sends them; the real-time signals are added when the handlers are installed.
// SIGQUIT (Ctrl-\) belongs here too: it ends the program as Ctrl-C does. SIGPIPE is ignored
// by the console (a printer command that went away must not end the program).
constexpr std::array<int, 12> kTerminating = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                              SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                              SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals of a fault or a limit, whose default action dumps core: the terminal is given back
// and the signal's previous action runs (a core dump, a sanitizer report).
constexpr std::array<int, 9> kFatal = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL, SIGABRT,
                                       SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
// The faults that re-run their instruction when the handler returns, so that the previous
// action meets them again.
constexpr std::array<int, 4> kRerunFaults = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What the handlers need. Signal handlers reach nothing but static storage, so this is the one
// piece of process-wide state of the console; it is filled before `armed` is set and only read
// while it is.
struct SignalRecord {
  volatile std::sig_atomic_t armed = 0;
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t continued = 0;
  // Whether the terminal is in the program's modes and showing its screen: cleared when it is
  // given back, set when it is taken again (only ever in the foreground).
  volatile std::sig_atomic_t held = 0;
  // Counts the SIGCONTs, so that a stop that never happened can be told from one that did.
  volatile std::sig_atomic_t continues = 0;
  bool in_use = false;
  // The program's own process group, looked up once: it never changes while the console is open.
  pid_t own_group = 0;
  int input_fd = -1;
  int output_fd = -1;
  int wake_read = -1;
  int wake_write = -1;
  termios saved{};
  termios raw{};
  std::array<char, kMaxSequence> restore{};
  std::size_t restore_length = 0;
  std::array<char, kMaxSequence> take{};
  std::size_t take_length = 0;
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> installed{};
};

SignalRecord record;

// write(2) until done or failed; async-signal-safe.
void WriteFully(int fd, const char* data, std::size_t length) {
  int attempts = 0;
  while (length > 0 && attempts < 100) {
    const ssize_t n = write(fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
    ++attempts;
  }
}

void Wake() {
  if (record.wake_write >= 0) {
    const char byte = 0;
    if (write(record.wake_write, &byte, 1) < 0) {
      // The pipe is full: a wake-up is already waiting.
    }
  }
}

// True when this process group is the terminal's foreground group, or when that cannot be told
// (a terminal that is not the controlling one). Only then may the terminal be taken: a
// background job that sets modes or paints takes the terminal from the shell.
bool InForeground() {
  const pid_t foreground = tcgetpgrp(record.input_fd);
  return foreground < 0 || foreground == record.own_group;
}

// In the foreground: raw mode and the screen set-up again, when the terminal was given back (or
// always, with `retake`: a SIGSTOP cannot be caught, and the shell may have set its own modes
// meanwhile); the console repaints once it sees the flag. In the background: the terminal is
// the shell's, given back if still held, and the program waits until it is in front again.
// Runs with SIGTTOU blocked (from a handler, or from follow_foreground), so that setting the
// modes from the background does not stop the program.
void FollowForeground(bool retake) {
  if (record.armed == 0) {
    return;
  }
  if (!InForeground()) {
    TerminalSignals::EmergencyRestore();
    return;
  }
  if (record.held != 0 && !retake) {
    return;
  }
  tcsetattr(record.input_fd, TCSANOW, &record.raw);
  WriteFully(record.output_fd, record.take.data(), record.take_length);
  record.held = 1;
  record.continued = 1;
  Wake();
}

// Ends as the signal would have, once the terminal is given back: exit status 128 + signal.
void OnTerminate(int signal_number) {
  TerminalSignals::EmergencyRestore();
  _exit(128 + signal_number);
}

void OnFatal(int signal_number, siginfo_t* info, void*) {
  TerminalSignals::EmergencyRestore();
  sigaction(signal_number, &record.previous[static_cast<std::size_t>(signal_number)], nullptr);
  // A fault the kernel raised re-runs its instruction, which meets the previous action. Every
  // other signal (sent by a process, or by the kernel for a limit) is raised again.
  const bool rerun =
      std::find(kRerunFaults.begin(), kRerunFaults.end(), signal_number) != kRerunFaults.end();
  if (rerun && info != nullptr && info->si_code > 0) {
    return;
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
}

void OnStop(int signal_number) {
  const int saved_errno = errno;
  TerminalSignals::EmergencyRestore();
  // Stop the ordinary way, so that the shell sees a stop by this signal: default action,
  // unblocked, raised. Execution resumes here once continued (OnContinue takes the terminal back);
  // then this handler is put in place again.
  struct sigaction ours {};
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal_number, &standard, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  const std::sig_atomic_t continues_before = record.continues;
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  sigaction(signal_number, &ours, nullptr);
  if (record.continues == continues_before) {
    // Not stopped after all (an orphaned process group discards the stop): carry on with the
    // terminal taken back.
    FollowForeground(false);
  }
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  record.continues = record.continues + 1;
  FollowForeground(true);
  errno = saved_errno;
}

// A child has ended: the commands the program no longer waits for are reaped now.
void OnChildEnded(int) {
  const int saved_errno = errno;
  ReapEndedChildren();
  Wake();
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  record.resized = 1;
  Wake();
  errno = saved_errno;
}

void CopySequence(std::string_view text, std::array<char, kMaxSequence>& to, std::size_t& length) {
  if (text.size() > to.size()) {
    throw std::logic_error("terminal reset sequence too long");
  }
  std::memcpy(to.data(), text.data(), text.size());
  length = text.size();
}

// The action every handler is installed with: every signal blocked while it runs except SIGCONT
// (the stop handler must let it through while stopped) and the faults (a fault inside a handler
// must not hang); SA_RESTART with `restart`. The stop and continue handlers go without it: a
// write to the terminal blocked when the program stopped then returns (EINTR) instead of going
// on, so that the console sees the terminal was given back and writes no more of its frame over
// the shell's screen.
struct sigaction ActionFor(void (*handler)(int), void (*info_handler)(int, siginfo_t*, void*),
                           bool restart) {
  static const sigset_t mask = [] {
    sigset_t set;
    sigfillset(&set);
    sigdelset(&set, SIGCONT);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
      sigdelset(&set, fault);
    }
    return set;
  }();
  struct sigaction action {};
  action.sa_mask = mask;
  action.sa_flags = restart ? SA_RESTART : 0;
  if (info_handler != nullptr) {
    action.sa_sigaction = info_handler;
    action.sa_flags |= SA_SIGINFO;
  } else {
    action.sa_handler = handler;
  }
  return action;
}

// Installs `handler` for `signal_number` unless the signal was ignored when we came in: one
// sigaction call that also reads the previous action, and a second one only to put an ignored
// signal back. Runs with every signal blocked (see InstallAll), so that an ignored signal never
// meets the handler in between.
void Install(int signal_number, void (*handler)(int), void (*info_handler)(int, siginfo_t*, void*),
             bool keep_ignored, bool restart = true) {
  const auto index = static_cast<std::size_t>(signal_number);
  const struct sigaction action = ActionFor(handler, info_handler, restart);
  struct sigaction& old = record.previous[index];
  sigaction(signal_number, &action, &old);
  if (keep_ignored && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) {
    sigaction(signal_number, &old, nullptr);
    return;
  }
  record.installed[index] = true;
}

}  // namespace

TerminalSignals::TerminalSignals(int input_fd, int output_fd, const termios& saved_mode,
                                 const termios& raw_mode, std::string_view restore,
                                 std::string_view take) {
  if (record.in_use) {
    throw std::logic_error("only one terminal console can be open at a time");
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  record.in_use = true;
  record.wake_read = pipe_fds[0];
  record.wake_write = pipe_fds[1];
  record.own_group = getpgrp();
  record.input_fd = input_fd;
  record.output_fd = output_fd;
  record.saved = saved_mode;
  record.raw = raw_mode;
  CopySequence(restore, record.restore, record.restore_length);
  CopySequence(take, record.take, record.take_length);
  record.resized = 0;
  record.continued = 0;
  record.installed.fill(false);
  record.held = 1;
  record.armed = 1;

  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  for (int signal_number : kTerminating) {
    Install(signal_number, OnTerminate, nullptr, true);
  }
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Install(signal_number, OnTerminate, nullptr, true);
  }
  for (int signal_number : kFatal) {
    Install(signal_number, nullptr, OnFatal, true);
  }
  // SIGTTIN and SIGTTOU stop the program too (another process sends them, or the kernel when a
  // background job touches the terminal): the terminal is given back first, as for Ctrl-Z.
  for (int signal_number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    Install(signal_number, OnStop, nullptr, true, false);
  }
  Install(SIGCONT, OnContinue, nullptr, false, false);
  Install(SIGWINCH, OnResize, nullptr, false);
  // An ignored SIGCHLD stays ignored: the system then reaps every child itself.
  Install(SIGCHLD, OnChildEnded, nullptr, true);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

TerminalSignals::~TerminalSignals() {
  record.armed = 0;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    const auto index = static_cast<std::size_t>(signal_number);
    if (record.installed[index]) {
      sigaction(signal_number, &record.previous[index], nullptr);
      record.installed[index] = false;
    }
  }
  close(record.wake_read);
  close(record.wake_write);
  record.wake_read = -1;
  record.wake_write = -1;
  record.in_use = false;
}

int TerminalSignals::wake_fd() const { return record.wake_read; }

void TerminalSignals::drain() const {
  std::array<char, 64> buffer{};
  while (read(record.wake_read, buffer.data(), buffer.size()) > 0) {
  }
}

bool TerminalSignals::take_resized() const {
  if (record.resized == 0) {
    return false;
  }
  record.resized = 0;
  return true;
}

bool TerminalSignals::take_continued() const {
  if (record.continued == 0) {
    return false;
  }
  record.continued = 0;
  return true;
}

bool TerminalSignals::holds_terminal() const { return record.held != 0; }

long TerminalSignals::continues() const { return record.continues; }

void TerminalSignals::follow_foreground() const {
  // Held and in front, as nearly always: nothing to do, found with one look at the terminal.
  if (record.held != 0 && InForeground()) {
    return;
  }
  // With every signal blocked no handler changes the record meanwhile, and a background process
  // may set the modes (SIGTTOU is blocked).
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  FollowForeground(false);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalSignals::EmergencyRestore() {
  if (record.armed == 0 || record.held == 0) {
    return;
  }
  const int saved_errno = errno;
  record.held = 0;
  WriteFully(record.output_fd, record.restore.data(), record.restore_length);
  tcsetattr(record.input_fd, TCSANOW, &record.saved);
  errno = saved_errno;
}

}  // namespace quill
