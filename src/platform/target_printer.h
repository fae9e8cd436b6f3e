// The real printer: printouts go where QUILL_PRINTER says.
//   unset or empty  append to the file quill.prn in the current directory
//   a path          append to that file or device
//   |command        pipe into the command, run by /bin/sh -c; its own output is discarded so
//                   that it cannot disturb the screen
// A file or device named *.csv receives each printout as CSV rather than as pages: a file gets
// one whole CSV a printout, the first under the name given, later ones under the next free
// name (out.csv, out-2.csv, out-3.csv, ...).
// Bytes pass through exactly as given.
//
// A printout never waits on its target without asking its StopWaiting: a printer that does not
// take the bytes, a FIFO whose reader never reads, a command that never ends or a file that
// another printout holds all leave the wait to the user. While a printout runs, SIGPIPE and
// SIGXFSZ are held back: a command that has gone away and a file past the size limit make the
// write fail instead of ending the program.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace quill {

class TargetPrinter final : public Printer {
 public:
  // `target` as QUILL_PRINTER gives it ("" for the default file).
  explicit TargetPrinter(std::string_view target);
  // The printer that QUILL_PRINTER names.
  static TargetPrinter FromEnvironment();
  ~TargetPrinter() override;
  TargetPrinter(const TargetPrinter&) = delete;
  TargetPrinter& operator=(const TargetPrinter&) = delete;

  // A file or device: it can be opened for writing now, or, when it does not exist yet, its
  // directory lets it be created (nothing is created by asking). A command: /bin/sh finds its
  // first word (a program on PATH, a path that can be run, or a shell builtin); a command that
  // starts otherwise (a subshell, a variable assignment) only needs /bin/sh.
  std::string problem() override;
  // A regular file is locked (flock) for the printout: a second printout into it waits.
  bool open(const StopWaiting& stop) override;
  std::size_t write(std::string_view bytes, const StopWaiting& stop) override;
  // Pipes and devices are written whole lines at a time (at most PIPE_BUF bytes, which a pipe
  // takes whole or not at all), so a printout stopped while the target waits ends at a line's
  // end.
  // A regular file that a Failed printout wrote to is cut back to its length at the start. After
  // a Printed printout a command is waited for, as long as `stop` lets it, until it has read
  // every byte and ended: the printout is printed only when it read them all and exited 0, and
  // it has failed as soon as the command's shell ends otherwise (killed, or a non-zero exit). A
  // command given up on is sent SIGTERM; a command not waited for is reaped when it ends,
  // without waiting for it.
  bool close(PrintoutEnd end, const StopWaiting& stop) override;
  std::string failure() const override;
  bool may_draw_on_terminal() const override { return command_ || on_terminal_; }

  // A file or device whose name ends in ".csv".
  bool takes_csv() const override { return !command_ && target_.ends_with(".csv"); }

  bool is_command() const { return command_; }
  // The file or device path, or the command line.
  const std::string& target() const { return target_; }

 private:
  std::string file_problem();
  std::string command_problem() const;
  bool open_file(const StopWaiting& stop);
  // The first free name of the numbered .csv names, created; -1 with errno when none can be.
  int open_new_csv_file();
  bool open_command();
  enum class CommandRead { All, NotAll, GaveUp, Failed };
  // Waits until the command has read every byte of the pipe (All), closed it with bytes left
  // unread (NotAll), its shell has ended other than with exit 0 (Failed: no later read can make
  // the printout printed; the shell is reaped and `shell_failure_` says why) or `stop` ended the
  // wait (GaveUp). A shell that exits 0 is reaped too, and the wait goes on for whatever it left
  // reading the pipe.
  CommandRead command_read_everything(const StopWaiting& stop);
  // The shell's end, when it has ended: reaps it and keeps why it failed the printout (empty
  // for exit 0) in `shell_failure_`.
  bool shell_ended();
  // Waits until the command has ended: empty when it exited 0, otherwise why the printout
  // failed (its exit code, its signal, or that `stop` ended the wait first).
  std::string command_exit_failure(const StopWaiting& stop);
  // A command the printout no longer waits for is reaped as soon as it ends (ReapWhenEnded).
  void leave_command();
  void hold_signals();
  void release_signals();
  void reap_ended_commands();
  void close_probe();

  bool command_ = false;
  std::string target_;
  int fd_ = -1;
  int probe_fd_ = -1;  // the target as the readiness test opened it, kept for the printout
  pid_t child_ = -1;
  std::string shell_failure_;  // why the shell's end failed the printout, once it has ended
  bool failed_ = false;
  std::string failure_;
  bool whole_lines_ = false;  // a pipe or device: written whole lines at a time
  bool on_terminal_ = false;
  bool regular_file_ = false;
  std::string created_;     // the .csv file this printout made, "" otherwise
  off_t start_length_ = 0;  // the file's length when the printout began
  std::vector<pid_t> unreaped_;
  bool holding_signals_ = false;
  sigset_t saved_mask_{};
  bool pipe_was_pending_ = false;
  bool size_limit_was_pending_ = false;
};

}  // namespace quill
