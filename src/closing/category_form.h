// What the six closing-cost category windows share: their frame and colours, the fields being
// edited on PopupBackground, the field order (Up or Left one back, every other key one on, both
// wrapping) and the fixed texts every window has.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/form.h"
#include "workspace/context.h"

namespace quill {

class CategoryForm : public FormWindow {
 public:
  explicit CategoryForm(Context& ctx) : ctx_(ctx) {}

  int NextField(int number, std::uint8_t lastKey, bool extended) const override;
  // The window's fixed texts, drawn once when it opens.
  virtual void DrawLabels() = 0;

 protected:
  // An item value (NormalColor on PopupBackground) and the window's total (LabelColor on
  // WindowBackground), both value:10:2 unless said otherwise.
  void WriteItem(int column, int row, double value, int width = 10, int decimals = 2);
  void WriteTotal(int column, int row, double value);

  Context& ctx_;
};

// The ten line characters above a window's total, in HeadingColor.
void WriteTotalRule(Screen& s, const Colors& c, int column, int row);

// The exit hint of row `row`: `text` (ending in "Esc") in LabelColor, " = Exit" in NormalColor.
void WriteExitHint(Screen& s, const Colors& c, int row, std::string_view text);

// Opens the window with `rect` and `title` over the worksheet (frame WindowForeground on
// WindowBackground, with shadow), draws the form's labels in HeadingColor, runs the form until
// Esc and closes the window again.
void RunCategoryWindow(Context& ctx, const WindowRect& rect, std::string_view title,
                       CategoryForm& form);

}  // namespace quill
