/*
 * Builds the line once as seven pieces, which are joined for paper or coloured one by one for the
 * screen, so both show the same wording.
 */
#include "schedules/adjustable_rate_line.h"

#include "screen/format.h"

namespace quill {

namespace {

// Six wide with three decimals: 7 becomes " 7.000" and 13 "13.000", keeping the line's length.
std::string Rate(double percent) { return FormatFixed(percent, 6, 3); }

}  // namespace

std::array<std::string, 7> AdjustableRateParts(const ArmLoan& arm) {
  return {"  Interest: ",
          Rate(arm.ArmInitialRate),
          " % First Year, ",
          Rate(arm.ArmMaxIncrease),
          " %/Year Maximum Increase, ",
          Rate(arm.ArmRateCap),
          " % Cap"};
}

std::string AdjustableRateText(const ArmLoan& arm) {
  std::string line;
  for (const std::string& part : AdjustableRateParts(arm)) {
    line += part;
  }
  return line;
}

void WriteAdjustableRateLine(Screen& screen, const Colors& colors, int row, const ArmLoan& arm) {
  screen.GotoXY(1, row);
  const std::array<std::string, 7> parts = AdjustableRateParts(arm);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Even places are labels and odd ones values, so the pieces must keep alternating.
    screen.TextColor(i % 2 == 0 ? colors.KeyColor : colors.HeadingColor);
    screen.Write(parts[i]);
  }
}

}  // namespace quill
