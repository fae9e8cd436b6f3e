#include "screen/form.h"

#include "screen/format.h"

namespace quill {
namespace {

// Stores what the edit ended with, unless the field was passed unchanged; a value whose display
// would not fit the field is refused with the bell.
void TakeValue(Screen& screen, FormWindow& form, int number, const EditResult& edit,
               const std::string& shown) {
  // A value the field could not show (a row of #) passed unchanged keeps its value: the #s are
  // no number to store.
  if (shown.find('#') != std::string::npos && edit.text.find('#') != std::string::npos) {
    return;
  }
  if (ReadsAsShown(edit.value, shown)) {
    form.Passed(number, edit.value);
  } else if (!FitsField(edit.value, form.Field(number))) {
    screen.Bell();
  } else {
    form.Store(number, edit.value, edit.key.code);
  }
}

void ShowStoredValue(Screen& screen, FieldColors colors, FormWindow& form, int number) {
  const FormField f = form.Field(number);
  screen.SetColors(colors.foreground, colors.background);
  screen.WriteAt(f.column, f.row, form.FieldText(number));
}

}  // namespace

// Width 0 gives the text without padding, so its length is the true one: with 2 decimals and width
// 6, 999.99 fits and 1234.56 does not.
bool FitsField(double value, const FormField& field) {
  return static_cast<int>(FormatFixed(value, 0, field.decimals).size()) <= field.width;
}

int FormWindow::NextField(int number, std::uint8_t lastKey, bool extended) const {
  if (extended && lastKey == scan::Up) {
    return number <= 1 ? FieldCount() : number - 1;
  }
  return number >= FieldCount() ? 1 : number + 1;
}

EditResult RunForm(Screen& screen, FieldColors colors, FormWindow& form, int firstField) {
  int field = firstField;
  EditorState editor;
  editor.InsertMode = false;
  while (true) {
    form.ShowResults();
    screen.SetColors(colors.foreground, colors.background);
    const FormField f = form.Field(field);
    const std::string shown = form.FieldText(field);
    editor.FieldColumn = f.column;
    editor.FieldRow = f.row;
    editor.FieldWidth = f.width;
    editor.FieldText = shown;
    const EditResult edit = EditField(screen, editor);
    form.AfterEdit(field);
    TakeValue(screen, form, field, edit, shown);
    ShowStoredValue(screen, colors, form, field);
    if (form.Finished(edit.key.code, edit.key.extended)) {
      return edit;
    }
    field = form.NextField(field, edit.key.code, edit.key.extended);
  }
}

}  // namespace quill
