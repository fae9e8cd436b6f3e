// Printed pages as a PDF file: every page of a printout on a US Letter page, its lines in DejaVu
// Sans Mono on one character grid of 80 columns and 66 lines, as the printer would put them.
#pragma once

#include <string>
#include <vector>

namespace quill::chart {

// US Letter in points, and the grid of the page inside its margins.
constexpr double kLetterWidth = 612, kLetterHeight = 792;
constexpr int kPageColumns = 80, kPageLines = 66;
constexpr double kPrintFontSize = 10;
// A line is 792 / 66 less the margins: 66 lines of 10.8 points leave 39.6 above and below.
constexpr double kLinePitch = 10.8;
constexpr double kTopMargin = (kLetterHeight - kPageLines * kLinePitch) / 2;

// One printed page: its lines, in UTF-8, without line ends.
using TextPage = std::vector<std::string>;

// The PDF: one PDF page for every page given (a page of more than 66 lines goes on over as many
// PDF pages as it takes; a printout without pages still gives one blank page). Throws
// std::runtime_error when cairo fails.
std::string TextPagesPdf(const std::vector<TextPage>& pages, const std::string& title);

// Where column 0 starts on the page: the 80 columns centred between the side margins.
double LeftMargin();

}  // namespace quill::chart
