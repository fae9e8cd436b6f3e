// A printer for tests: collects the printed bytes; can be switched off, made to fail, or made to
// stop taking bytes for a while.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quill {

class MemoryPrinter : public Printer {
 public:
  std::string problem() override {
    return switched_on ? std::string() : "Cannot open the test printer: it is switched off";
  }
  bool open(const StopWaiting&) override {
    ++opens;
    failure_ = switched_on ? std::string() : problem();
    return switched_on;
  }
  std::size_t write(std::string_view bytes, const StopWaiting& stop) override {
    ++writes;
    if (fail_after >= 0 && static_cast<long>(bytes_.size() + bytes.size()) > fail_after) {
      const std::size_t taken = static_cast<std::size_t>(std::max(0L, fail_after - size()));
      bytes_.append(bytes.substr(0, taken));
      failure_ =
          "Cannot write to the test printer: it took " + std::to_string(fail_after) + " bytes";
      return taken;
    }
    if (stall_at >= 0 && static_cast<long>(bytes_.size() + bytes.size()) > stall_at) {
      const std::size_t taken = static_cast<std::size_t>(stall_at) - bytes_.size();
      bytes_.append(bytes.substr(0, taken));
      waiting = true;
      for (int asked = 0; !stop(); ++asked) {
        if (asked == kMostAsks) {
          failure_ = "The test printer waited for nobody";
          return taken;  // nobody stops the wait: the printout fails instead of hanging
        }
      }
      waiting = false;
      ++stops;
      stall_at = -1;  // busy no more
      return taken;
    }
    bytes_.append(bytes);
    return bytes.size();
  }
  bool close(PrintoutEnd end, const StopWaiting&) override {
    ++closes;
    last_end = end;
    return true;
  }
  std::string failure() const override { return failure_; }
  bool may_draw_on_terminal() const override { return on_terminal; }
  bool takes_csv() const override { return takes_csv_form; }

  const std::string& bytes() const { return bytes_; }
  long size() const { return static_cast<long>(bytes_.size()); }

  bool switched_on = true;
  long fail_after = -1;         // take this many bytes, then fail every write
  long stall_at = -1;           // take this many bytes, then wait until the wait is stopped
  bool on_terminal = false;     // says the printout may have drawn on the terminal
  bool takes_csv_form = false;  // wants a printout's CSV form instead of its pages
  int opens = 0;
  int closes = 0;
  int writes = 0;
  int stops = 0;         // waits that were stopped
  bool waiting = false;  // in a wait that has not been stopped yet
  PrintoutEnd last_end = PrintoutEnd::Printed;

 private:
  static constexpr int kMostAsks = 100000;
  std::string bytes_;
  std::string failure_;
};

}  // namespace quill
