// The signal side of the terminal console. Signal handlers can reach only static storage, so
// this file keeps the one record they need (which descriptors, the saved terminal modes, the
// fixed reset sequence); only one TerminalSignals object may exist at a time.
//
// - Every signal whose default action ends the process without a core dump (SIGINT, SIGQUIT,
//   SIGTERM, SIGHUP, SIGUSR1, SIGALRM, the real-time signals, ...): give the terminal back, then
//   _exit(128 + signal). Ctrl-\ (SIGQUIT) ends the program as Ctrl-C does.
// - SIGTSTP, SIGTTIN, SIGTTOU: give the terminal back, then stop; SIGCONT: take the terminal again
// (raw mode,
//   screen set-up) and report it, so the next frame repaints everything; but only when the
//   program is in the terminal's foreground process group. Continued in the background (`bg`),
//   it leaves the terminal to the shell until follow_foreground() finds it in front again.
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ: give the
//   terminal back, then the signal's previous action runs (a core dump, a sanitizer report).
// - SIGWINCH: only noted.
// - SIGCHLD: the commands the program no longer waits for are reaped (ReapEndedChildren).
// A signal that was ignored when the program started (nohup) stays ignored. Every handler
// writes one byte into a pipe, so that a wait on wake_fd() ends when a signal arrives.
#pragma once

#include <termios.h>

#include <string_view>

namespace quill {

class TerminalSignals {
 public:
  // `input_fd` gets the terminal modes, `output_fd` the escape sequences. `restore` is written
  // when the terminal is given back, `take` when it is taken again after a stop (after
  // `raw_mode` is set). Throws std::logic_error when another instance exists, std::system_error
  // when the wake-up pipe cannot be made.
  TerminalSignals(int input_fd, int output_fd, const termios& saved_mode, const termios& raw_mode,
                  std::string_view restore, std::string_view take);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable after any handled signal; drain() empties it.
  int wake_fd() const;
  void drain() const;

  // Each true once after the event.
  bool take_resized() const;
  bool take_continued() const;

  // False while the terminal is given back (stopped, or continued in the background): nothing
  // may then be written to it nor read from it.
  bool holds_terminal() const;
  // How many SIGCONTs have arrived: a write that sees it change was cut by a stop.
  long continues() const;
  // Takes the terminal back when the program has come to the foreground, and gives it back
  // when the shell has taken the foreground from it. Called while waiting.
  void follow_foreground() const;

  // The async-signal-safe way of giving the terminal back: the fixed reset sequence and the
  // saved modes, when the terminal is held. Used by the handlers; harmless to call more than once.
  static void EmergencyRestore();
};

}  // namespace quill
