/*
 * Supplies the text lines and number conversions that the calculator windows share. Both line
 * writers set their colours before clearing the row, so the blank part takes them, and both leave
 * the text colour at NormalColor.
 */
#include "calculators/window_lines.h"

#include <algorithm>
#include <cmath>

#include "loanmath/limits.h"

namespace quill {

// The product may be fractional: with a limit of 360 rows, 360.6 payments still fit and 361 do
// not.
bool TermFitsSchedule(double years, int perYear) { return years * perYear < kMaxScheduleRows + 1; }

const std::string& MaxPaymentsMessage() {
  static const std::string message =
      "ERROR - Max " + std::to_string(kMaxScheduleRows) + " Payments  ";
  return message;
}

std::string_view EscTarget(OpenedFrom from) {
  return from == OpenedFrom::MainMenu ? "to return to Main Menu." : "to Continue.";
}

void WriteKeyLine(Screen& screen, const Colors& colors, int column, int row,
                  std::string_view text) {
  screen.SetColors(colors.HeadingColor, colors.PopupBackground);
  screen.GotoXY(column, row);
  screen.ClearToEndOfLine();
  screen.WriteClipped("Esc ");
  screen.TextColor(colors.NormalColor);
  screen.WriteClipped(text);
}

void ShowRefusal(Screen& screen, const Colors& colors, int column, int row, int foreground,
                 std::string_view message) {
  screen.Bell();
  screen.SetColors(foreground, colors.PopupBackground);
  screen.GotoXY(column, row);
  screen.ClearToEndOfLine();
  screen.WriteClipped(message);
  screen.TextColor(colors.NormalColor);
}

std::int16_t WholeNumber(double value) {
  // Tested first because clamping lets NaN through and converting it to an integer is undefined;
  // 40000 becomes 32767 and -2.7 becomes -2.
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

std::int16_t WholeYearsOf(int count, int perYear) {
  if (perYear <= 0) {
    return 0;
  }
  return static_cast<std::int16_t>(count / perYear);
}

}  // namespace quill
