/*
 * Appends CR LF lines to a report and moves it out, leaving the builder spent.
 */
#include "printing/report.h"

#include <utility>

namespace quill {

void ReportBuilder::Line(std::string_view text) {
  report_.bytes += text;
  report_.bytes += "\r\n";
}

Report ReportBuilder::Finish() && {
  FormFeed();
  return std::move(report_);
}

}  // namespace quill
