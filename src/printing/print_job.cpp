#include "printing/print_job.h"

#include <string>
#include <utility>

namespace quill {
namespace {

// Reads the waiting key, if any, without presenting the screen; true when it was Esc.
bool ReadWaitingKeyIsEsc(Console& console) {
  if (!console.key_waiting()) {
    return false;
  }
  const Key key = console.read_key();
  return !key.extended && key.code == chr::Esc;
}

// Closes the printer if the printout is left by an exception (a terminal that has gone away).
class OpenPrinter {
 public:
  explicit OpenPrinter(Printer& printer) : printer_(printer) {}
  ~OpenPrinter() {
    if (open_) {
      printer_.close(PrintoutEnd::Stopped, DontWait);
    }
  }
  OpenPrinter(const OpenPrinter&) = delete;
  OpenPrinter& operator=(const OpenPrinter&) = delete;
  bool close(PrintoutEnd end, const StopWaiting& stop) {
    open_ = false;
    return printer_.close(end, stop);
  }

 private:
  Printer& printer_;
  bool open_ = true;
};

// One printout of one report. `eject` ends a printout stopped part-way: the form feed of
// pages, nothing for CSV.
class PrintJob {
 public:
  PrintJob(Context& ctx, const Report& report, std::string_view eject)
      : console_(ctx.screen.console()), printer_(ctx.printer), report_(report), eject_(eject),
        stop_([this] { return escaped_ = escaped_ || ReadWaitingKeyIsEsc(console_); }) {}

  PrintOutcome Run() {
    if (!printer_.open(stop_)) {
      return escaped_ ? PrintOutcome::Stopped : PrintOutcome::Failed;
    }
    OpenPrinter open(printer_);
    const std::vector<std::size_t>& rows = report_.row_ends;
    for (std::size_t first = 0; first < rows.size();) {
      const std::size_t last = LastRowOfPage(first);
      if (console_.key_waiting()) {
        // Keys were typed: the page goes out a payment at a time, with a key read after each.
        for (std::size_t row = first; row <= last; ++row) {
          if (!Send(rows[row])) {
            return End(open, Interrupted());
          }
          if (ReadWaitingKeyIsEsc(console_)) {
            escaped_ = true;
            return End(open, EndWithEject());
          }
        }
      } else if (!Send(last + 1 == rows.size() ? report_.bytes.size() : rows[last])) {
        return End(open, Interrupted());  // the last page goes out with the rest of the report
      }
      first = last + 1;
    }
    return End(open, Send(report_.bytes.size()) ? PrintoutEnd::Printed : Interrupted());
  }

 private:
  // The last payment on the page that payment `first` is on: the one a form feed follows.
  std::size_t LastRowOfPage(std::size_t first) const {
    const std::vector<std::size_t>& rows = report_.row_ends;
    const std::string& bytes = report_.bytes;
    std::size_t row = first;
    while (row + 1 < rows.size() && !(rows[row] < bytes.size() && bytes[rows[row]] == '\f')) {
      ++row;
    }
    return row;
  }

  // Writes the report up to `end`; false when a write failed or Esc ended a wait.
  bool Send(std::size_t end) {
    if (end == sent_) {
      return true;
    }
    const std::string_view bytes = std::string_view(report_.bytes).substr(sent_, end - sent_);
    sent_ += printer_.write(bytes, stop_);
    return sent_ == end;
  }

  // Writes `bytes` only as far as the printer takes them without waiting.
  void SendWithoutWaiting(std::string_view bytes) { printer_.write(bytes, DontWait); }

  PrintoutEnd EndWithEject() {
    SendWithoutWaiting(eject_);
    return PrintoutEnd::Stopped;
  }

  // A write that did not finish: Esc while the printer waited, or a failure.
  PrintoutEnd Interrupted() {
    if (!escaped_) {
      return PrintoutEnd::Failed;
    }
    const std::string& bytes = report_.bytes;
    const bool midLine = sent_ > 0 && bytes[sent_ - 1] != '\n' && bytes[sent_ - 1] != '\f';
    std::size_t lineEnd = sent_;
    if (midLine) {
      const std::size_t lf = bytes.find('\n', sent_ - 1);
      lineEnd = lf == std::string::npos ? bytes.size() : lf + 1;
    }
    SendWithoutWaiting(bytes.substr(sent_, lineEnd - sent_) + std::string(eject_));
    return PrintoutEnd::Stopped;
  }

  PrintOutcome End(OpenPrinter& open, PrintoutEnd end) {
    const bool accepted = open.close(end, stop_);
    if (end == PrintoutEnd::Failed || !accepted) {
      return PrintOutcome::Failed;
    }
    return end == PrintoutEnd::Printed ? PrintOutcome::Printed : PrintOutcome::Stopped;
  }

  Console& console_;
  Printer& printer_;
  const Report& report_;
  std::string_view eject_;
  std::size_t sent_ = 0;
  bool escaped_ = false;
  StopWaiting stop_;
};

// The CSV as a report whose rows are its lines, so that Esc ends it after a whole line.
Report CsvReport(std::string csv) {
  Report report;
  for (std::size_t end = csv.find('\n'); end != std::string::npos; end = csv.find('\n', end + 1)) {
    report.row_ends.push_back(end + 1);
  }
  report.bytes = std::move(csv);
  return report;
}

}  // namespace

PrintOutcome PrintReport(Context& ctx, const Report& report, const CsvForm& csv) {
  const PrintOutcome outcome = csv && ctx.printer.takes_csv()
                                   ? PrintJob(ctx, CsvReport(csv()), "").Run()
                                   : PrintJob(ctx, report, "\f").Run();
  if (outcome == PrintOutcome::Failed) {
    ctx.screen.Bell();
  }
  if (ctx.printer.may_draw_on_terminal()) {
    ctx.screen.console().repaint_all();
  }
  return outcome;
}

}  // namespace quill
