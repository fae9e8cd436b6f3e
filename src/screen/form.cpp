#include "screen/form.h"

namespace quill {

int FormWindow::NextField(int number, std::uint8_t lastKey, bool extended) const {
  if (extended && lastKey == scan::Up) {
    return number <= 1 ? FieldCount() : number - 1;
  }
  return number >= FieldCount() ? 1 : number + 1;
}

void RunForm(Screen& screen, EditorState& editor, const Colors& colors, FormWindow& form) {
  int field = 1;
  editor.FieldNumeric = true;
  editor.InsertMode = false;
  editor.LastKey = 0;
  editor.LastKeyExtended = false;
  do {
    form.ShowResults();
    form.SetFieldColors(screen, colors);
    const FormField f = form.Field(field);
    editor.FieldColumn = f.column;
    editor.FieldRow = f.row;
    editor.FieldWidth = f.width;
    editor.FieldText = form.FieldText(field);
    EditField(screen, editor);
    form.AfterEdit(field);
    form.Store(field, editor.FieldValue, editor.LastKey);
    if (form.Finished(editor.LastKey, editor.LastKeyExtended)) {
      break;
    }
    field = form.NextField(field, editor.LastKey, editor.LastKeyExtended);
  } while (true);
  editor.LastKey = 0;
  editor.LastKeyExtended = false;
}

}  // namespace quill
