#include "printing/report.h"

#include <utility>

namespace quill {

void ReportBuilder::Line(std::string_view text) {
  std::string& bytes = report_.bytes;
  if (form_ == ReportForm::Printer) {
    bytes += text;
    bytes += "\r\n";
    return;
  }
  if (text.find_first_of("\r\f") == std::string_view::npos) {
    bytes += text;
  } else {
    for (const char c : text) {
      PutText(c);
    }
  }
  bytes += '\n';  // the line end's CR LF as LF, a CR of the text's own kept before it
}

void ReportBuilder::FormFeed() {
  if (form_ == ReportForm::Printer) {
    report_.bytes += '\f';
  } else {
    PutText('\f');
  }
}

void ReportBuilder::PutText(char c) {
  std::string& bytes = report_.bytes;
  if (c == '\f') {
    bytes += bytes.empty() || bytes.back() == '\n' ? "\n" : "\n\n";
  } else if (c == '\n' && !bytes.empty() && bytes.back() == '\r') {
    bytes.back() = '\n';  // a CR LF of the text's own is one LF too
  } else {
    bytes += c;
  }
}

Report ReportBuilder::Finish() && {
  FormFeed();
  return std::move(report_);
}

}  // namespace quill
