// The real printer: printouts go where QUILL_PRINTER says.
//   unset or empty  append to the file quill.prn in the current directory
//   a path          append to that file or device
//   |command        pipe into the command, run by /bin/sh -c; its own output is discarded so
//                   that it cannot disturb the screen
// A file or device named *.csv receives each printout as CSV rather than as pages.
// Bytes pass through exactly as given.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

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
  TargetPrinter(TargetPrinter&& other) noexcept;
  TargetPrinter& operator=(TargetPrinter&&) = delete;

  // A file or device: it can be opened for writing now, or, when it does not exist yet, its
  // directory lets it be created (nothing is created by asking). A command: /bin/sh finds its
  // first word (a program on PATH, a path that can be run, or a shell builtin); a command that
  // starts otherwise (a subshell, a variable assignment) only needs /bin/sh.
  bool ready() override;
  bool open() override;
  // False when a write fails (a full disk, a command that has ended); the printout then ends
  // and later writes of it fail too. A command that has gone away does not raise SIGPIPE.
  bool write(std::string_view bytes) override;
  // Closes the target; for a command, waits until it has finished.
  void close() override;

  // A file or device whose name ends in ".csv".
  bool takes_csv() const override { return !command_ && target_.ends_with(".csv"); }

  bool is_command() const { return command_; }
  // The file or device path, or the command line.
  const std::string& target() const { return target_; }

 private:
  bool open_file();
  bool open_command();

  bool command_ = false;
  std::string target_;
  int fd_ = -1;
  pid_t child_ = -1;
  bool failed_ = false;
};

}  // namespace quill
