// The one field editor: edits a numeric field in place on the screen and returns the key that
// ended the edit. Every input window of the program goes through it.
#pragma once

#include <cstdint>
#include <string>

#include "screen/screen.h"

namespace quill {

// The editor state, one set for the whole program.
struct EditorState {
  std::string FieldText;
  bool FieldNumeric = true;
  bool FieldFileName = false;
  bool InsertMode = true;
  int FieldCursor = 0;
  int FieldColumn = 1;
  int FieldRow = 1;
  int FieldWidth = 1;
  std::uint8_t LastKey = 0;  // character or scan code of the key that ended the last edit
  bool LastKeyExtended = false;
  double FieldValue = 0;
};

constexpr std::size_t kMaxFieldText = 255;

// Edits FieldText at (FieldColumn, FieldRow) of the active region in FieldWidth cells, using
// the current colours. Sets LastKey and FieldValue. Ctrl-End ends the program (throws
// ProgramExit after clearing the screen in light grey on black).
void EditField(Screen& screen, EditorState& editor);

// The extended keys the editor knows (every other one rings the bell): Shift-Tab, F1 to F10,
// Home, End, the arrows, PgUp, PgDn, Ins, Del and Ctrl-End.
bool IsFieldExitKey(std::uint8_t scan);

// Reads a field's text as a number: blanks removed, then an optional sign, digits, an optional
// decimal point and fraction digits. Anything else (empty, two points, two signs) gives 0.
double ConvertFieldNumber(std::string& text);

}  // namespace quill
