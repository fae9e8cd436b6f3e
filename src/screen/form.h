// The form loop that every input window runs: show the results, edit the current field, store
// its value, move to the next or previous field, until Esc. A window supplies only its field
// table, its recompute and its checks.
#pragma once

#include <cstdint>
#include <string>

#include "screen/field_editor.h"
#include "screen/screen.h"

namespace quill {

// The colours of the field being edited.
struct FieldColors {
  int foreground = 7;
  int background = 1;
};

struct FormField {
  int column = 1;  // inside the window
  int row = 1;
  int width = 1;
  int decimals = 0;  // the decimals the field shows its value with
};

// Whether `value` shown with the field's decimals fits the field's width.
bool FitsField(double value, const FormField& field);

class FormWindow {
 public:
  virtual ~FormWindow() = default;

  virtual int FieldCount() const = 0;
  virtual FormField Field(int number) const = 0;
  // The field's current value, formatted right-aligned in its width with its decimals.
  virtual std::string FieldText(int number) const = 0;
  // Recompute the window's results from the current values and write them in their places.
  virtual void ShowResults() = 0;
  // Runs between the edit and the store (for example to rewrite a key line).
  virtual void AfterEdit(int /*number*/) {}
  // Validate and store the value the edit ended with; `lastKey` is the key that ended it. Only
  // a changed value that fits its field comes here.
  virtual void Store(int number, double value, std::uint8_t lastKey) = 0;
  // The field was passed without a change (`value` is what it shows): by default nothing is
  // stored and nothing recomputed.
  virtual void Passed(int /*number*/, double /*value*/) {}
  // The field that follows: Up goes one back, every other key one on, both wrapping.
  virtual int NextField(int number, std::uint8_t lastKey, bool extended) const;
  // The loop ends when the key that ended an edit is Esc.
  virtual bool Finished(std::uint8_t lastKey, bool extended) const {
    return !extended && lastKey == 27;
  }
};

// Runs the loop from field `firstField` (1 unless a window comes back to a field it left) until
// the window is finished and returns the edit that finished it (its key, text and value).
// After every edit the field shows the value then stored, so a refused value gives way to the
// one kept. The caller opens the window and draws its labels before, and closes it after.
// The editor starts in overwrite mode; Ins changes that for the rest of the window.
EditResult RunForm(Screen& screen, FieldColors colors, FormWindow& form, int firstField = 1);

}  // namespace quill
