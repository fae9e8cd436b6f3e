// A printout built before any of it is sent, and the builder that writes it line by line.
// Building is pure: the working values in, the bytes out; print_job.h sends them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The bytes exactly as the printer gets them (CR LF line ends, a form feed before every page but
// the first and one at the end), and where the lines of each payment end: a printout stopped
// with Esc ends at one of these, with a form feed.
struct Report {
  std::string bytes;
  std::vector<std::size_t> row_ends;
};

// The same printout as CSV (a header line and one LF-ended line per payment or item, no form
// feed), built only for a printer that takes CSV.
using CsvForm = std::function<std::string()>;

// What a report is written as: the printer's bytes, or the same printout as text for a terminal
// or a file (LF line ends, each form feed an empty line, ending the line it stands in first),
// which has no payments' ends to stop at.
enum class ReportForm { Printer, Text };

// Writes a Report, keeping the page number and line count that the page headers go by.
class ReportBuilder {
 public:
  explicit ReportBuilder(ReportForm form = ReportForm::Printer) : form_(form) {}

  // Room for `bytes` made at once, so that a long report does not pass through copies of
  // itself while it grows.
  void Reserve(std::size_t bytes) { report_.bytes.reserve(bytes); }
  // The text and a line end.
  void Line(std::string_view text);
  void FormFeed();
  // The lines of one payment are complete.
  void EndRow() {
    if (form_ == ReportForm::Printer) {
      report_.row_ends.push_back(report_.bytes.size());
    }
  }
  // The finished report, with the form feed that ejects its last page.
  Report Finish() &&;

  const std::string& bytes() const { return report_.bytes; }

  int PageNumber = 0;
  int LineCount = 0;

 private:
  // One byte of a line's text in the text form.
  void PutText(char c);

  ReportForm form_;
  Report report_;
};

}  // namespace quill
