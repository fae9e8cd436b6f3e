// The adjustable-rate line that the schedule screens and printouts show in place of the payment
// and rate: "  Interest:  7.000 % First Year,  2.000 %/Year Maximum Increase, 13.000 % Cap".
#pragma once

#include <array>
#include <string>

#include "loanmath/loan.h"
#include "screen/screen.h"
#include "workspace/colors.h"

namespace quill {

// The line's pieces, labels and values in turn: label, value, label, value, label, value, label.
std::array<std::string, 7> AdjustableRateParts(const ArmLoan& arm);

// The whole line as one text, as a printout prints it.
std::string AdjustableRateText(const ArmLoan& arm);

// The line on a screen from column 1 of `row`: labels in KeyColor, values in HeadingColor, on
// the background set.
void WriteAdjustableRateLine(Screen& screen, const Colors& colors, int row, const ArmLoan& arm);

}  // namespace quill
