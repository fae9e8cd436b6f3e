// Pieces the calculator windows share: the "Esc" key line under the fields, the refusal of a
// typed value, and whole numbers read from a field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "workspace/context.h"

namespace quill {

// Where a window was opened from: its key line names where Esc leads.
enum class OpenedFrom { MainMenu, Schedule };

// The key line's text after "Esc ": where leaving the window leads.
std::string_view EscTarget(OpenedFrom from);

// "Esc " in HeadingColor, then `text` in NormalColor, both on PopupBackground, at (column, row)
// of the window; the rest of the row inside the window is blank (HeadingColor), so nothing of
// an earlier message remains, and nothing runs past the window's frame.
void WriteKeyLine(Screen& screen, const Colors& colors, int column, int row, std::string_view text);

// A refused value: the bell, then `message` in `foreground` on PopupBackground at (column, row)
// with the rest of the row inside the window blank in the same colours, then the text colour
// back to NormalColor.
void ShowRefusal(Screen& screen, const Colors& colors, int column, int row, int foreground,
                 std::string_view message);

// A typed value as a whole number, truncated toward zero and held within 16 bits.
std::int16_t WholeNumber(double value);

// Whether a term of `years` (as typed, before it is cut to whole years) at `perYear` payments a
// year fits the rows of a schedule on the screens.
bool TermFitsSchedule(double years, int perYear);

// The refusal of a term that does not: "ERROR - Max" kMaxScheduleRows "Payments".
const std::string& MaxPaymentsMessage();

// Whole years of `count` payments (truncating); none when there are no payments a year.
std::int16_t WholeYearsOf(int count, int perYear);

}  // namespace quill
