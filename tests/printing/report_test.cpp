// A report built as the printer's bytes or as text: the same lines, CR LF or LF line ends, a
// form feed or an empty line, and a text's own control bytes as the text form shows them.
#include "printing/report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quill {
namespace {

Report Built(ReportForm form) {
  ReportBuilder out(form);
  for (const char* line : {"a", "b\r", "c\r\nd", "e\ff", ""}) {
    out.Line(line);
    out.EndRow();
  }
  out.FormFeed();
  out.Line("g");
  out.EndRow();
  return std::move(out).Finish();
}

TEST(ReportForms, TextHasLfLineEndsAndAnEmptyLineForEachFormFeed) {
  const Report printer = Built(ReportForm::Printer);
  EXPECT_EQ(printer.bytes, "a\r\nb\r\r\nc\r\nd\r\ne\ff\r\n\r\n\fg\r\n\f");
  EXPECT_EQ(printer.row_ends, (std::vector<std::size_t>{3, 7, 13, 18, 20, 24}));
  // A form feed inside a line ends it first; a CR LF of a text's own is one LF, a lone CR stays.
  const Report text = Built(ReportForm::Text);
  EXPECT_EQ(text.bytes, "a\nb\r\nc\nd\ne\n\nf\n\n\ng\n\n");
  EXPECT_TRUE(text.row_ends.empty());
}

}  // namespace
}  // namespace quill
