// The one field editor: edits a numeric field in place on the screen and returns what ended the
// edit and what the field then holds. Every input window of the program goes through it.
#pragma once

#include <cstdint>
#include <string>

#include "screen/screen.h"

namespace quill {

// The field being edited: its text, where it stands and how typing goes. A screen keeps one
// for its fields, so the insert mode lasts from one field to the next.
struct EditorState {
  std::string FieldText;
  bool InsertMode = true;
  int FieldCursor = 0;
  int FieldColumn = 1;
  int FieldRow = 1;
  int FieldWidth = 1;
};

// What ended an edit and the value the field then held.
struct EditResult {
  Key key;           // the key that ended the edit; code 0 when typing filled the field
  std::string text;  // the field's text with its blanks removed
  double value = 0;  // the text read as a number

  bool Escaped() const { return !key.extended && key.code == chr::Esc; }
  bool EndedBy(std::uint8_t scanCode) const { return key.extended && key.code == scanCode; }
};

constexpr std::size_t kMaxFieldText = 255;

// Edits FieldText at (FieldColumn, FieldRow) of the active region in FieldWidth cells, using
// the current colours. Ctrl-End ends the program (throws ProgramExit after clearing the screen
// in light grey on black).
EditResult EditField(Screen& screen, EditorState& editor);

// The extended keys the editor knows (every other one rings the bell): Shift-Tab, F1 to F10,
// Home, End, the arrows, PgUp, PgDn, Ins, Del and Ctrl-End.
bool IsFieldExitKey(std::uint8_t scan);

// Reads a field's text as a number: blanks removed, then an optional sign, digits, an optional
// decimal point and fraction digits. Anything else (empty, two points, two signs) gives 0.
double ConvertFieldNumber(std::string& text);

// Whether a value read from a field is the value the field showed before the edit. A stored
// value carries more decimals than its field shows: a field passed without a change reads back
// as the shown value, not as the stored one, and must count as unchanged.
bool ReadsAsShown(double value, std::string shown);

}  // namespace quill
