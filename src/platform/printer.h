// The printer channel: where printouts go. Each printout opens the target at its start and
// closes it at its end; the bytes are passed through untouched.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quill {

// Asked now and then while a printout waits for its target (a printer that does not take the
// bytes, a file that another printout holds, a command that has not ended yet); true ends the
// wait. Asked at once, before any waiting, whenever the target cannot go on by itself.
using StopWaiting = std::function<bool()>;

// For a target that must not be waited for at all.
inline bool DontWait() { return true; }

// How a printout ended, as the printer is told when it is closed.
enum class PrintoutEnd {
  Printed,  // every byte was written
  Stopped,  // the user stopped it; what was written stays
  Failed,   // a write failed; what this printout wrote is taken back where the target allows it
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Empty when the target can be opened for writing now (the print prompt's readiness test);
  // otherwise one line saying what cannot be opened and why.
  virtual std::string problem() = 0;
  bool ready() { return problem().empty(); }
  // Opens the target for one printout; false when that is not possible or `stop` ended the
  // wait for it.
  virtual bool open(const StopWaiting& stop) = 0;
  // Writes `bytes` exactly as given, waiting while the target does not take them. Returns how
  // many were written: all of them, or fewer when a write failed (the printout has then failed
  // and later writes of it fail too) or `stop` ended the wait.
  virtual std::size_t write(std::string_view bytes, const StopWaiting& stop) = 0;
  // Ends the printout. False when the target failed it after the bytes were written (a command
  // that did not read them all, exits non-zero or dies from a signal); only a printout that was
  // Printed is waited for, and only until `stop` ends the wait (which fails it).
  virtual bool close(PrintoutEnd end, const StopWaiting& stop) = 0;
  // Why the printout that ended last failed (it could not be opened, a write failed, the target
  // did not take it), one line; empty when it did not fail.
  virtual std::string failure() const { return {}; }
  // True when the printout may have drawn on the user's terminal (a terminal device, or a
  // command, which may open one), so the screen must be painted again.
  virtual bool may_draw_on_terminal() const { return false; }
  // True when the target wants every printout as CSV (a header line and one line per payment
  // or item) instead of printed pages.
  virtual bool takes_csv() const { return false; }
};

}  // namespace quill
