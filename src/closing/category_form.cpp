/*
 * Draws and runs an entry window for a category of closing costs. RunCategoryWindow saves what
 * lies underneath, opens the frame, lets the form draw its labels, runs it and puts the saved
 * screen back. The screen's current colours are shared state: helpers set them before writing, and
 * some leave a particular colour behind for the next write.
 */
#include "closing/category_form.h"

#include "screen/format.h"

namespace quill {

// Fields count from 1. With five fields, Up on 1 goes to 5 and Enter on 5 goes to 1. Testing
// extended keeps an ordinary key with the same code from stepping back.
int CategoryForm::NextField(int number, std::uint8_t lastKey, bool extended) const {
  if (extended && (lastKey == scan::Up || lastKey == scan::Left)) {
    return number <= 1 ? FieldCount() : number - 1;
  }
  return number >= FieldCount() ? 1 : number + 1;
}

void CategoryForm::WriteItem(int column, int row, double value, int width, int decimals) {
  const Colors& c = ctx_.ws.colors;
  ctx_.screen.SetColors(c.NormalColor, c.PopupBackground);
  ctx_.screen.WriteAt(column, row, FormatFixed(value, width, decimals));
}

void CategoryForm::WriteTotal(int column, int row, double value) {
  const Colors& c = ctx_.ws.colors;
  ctx_.screen.SetColors(c.LabelColor, c.WindowBackground);
  ctx_.screen.WriteAt(column, row, FormatFixed(value, 10, 2));
  // Returns to the item colours, so writing after a total continues as it does after WriteItem.
  ctx_.screen.SetColors(c.NormalColor, c.PopupBackground);
}

void WriteTotalRule(Screen& s, const Colors& c, int column, int row) {
  s.TextColor(c.HeadingColor);
  s.WriteAt(column, row, "──────────");
}

void WriteExitHint(Screen& s, const Colors& c, int row, std::string_view text) {
  s.TextColor(c.LabelColor);
  s.WriteAt(1, row, text);
  s.TextColor(c.NormalColor);
  s.Write(" = Exit");
}

namespace {

void OpenCategoryWindow(Screen& s, const Colors& c, const WindowRect& rect, std::string_view title,
                        SavedScreen& under) {
  s.OpenWindow({.rect = rect,
                .foreground = c.WindowForeground,
                .background = c.WindowBackground,
                .style = c.FrameStyle,
                .shadow = true,
                .title = title},
               under);
  // Set last, because DrawLabels runs next and starts in this colour.
  s.TextColor(c.HeadingColor);
}

void RunCategoryForm(Screen& s, const Colors& c, CategoryForm& form, SavedScreen& under) {
  RunForm(s, {c.NormalColor, c.PopupBackground}, form);
  s.CloseWindow(under);
}

}  // namespace

void RunCategoryWindow(Context& ctx, const WindowRect& rect, std::string_view title,
                       CategoryForm& form) {
  SavedScreen under;  // the worksheet
  OpenCategoryWindow(ctx.screen, ctx.ws.colors, rect, title, under);
  form.DrawLabels();
  RunCategoryForm(ctx.screen, ctx.ws.colors, form, under);
}

}  // namespace quill
