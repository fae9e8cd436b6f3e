/*
 * Gives the closing-cost category windows their common steps: open over the worksheet, write
 * labels, rule and exit hint, then run the form and close. Colours are screen state that carries
 * over from one call to the next, so the order of the calls matters.
 */
#include "closing/category_form.h"

#include "screen/format.h"

namespace quill {

// Fields count from 1. The scan codes are compared for extended keys alone, as an ordinary
// character can have the same number. With 8 fields, Up on 1 gives 8 and Enter on 8 gives 1.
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
  ctx_.screen.SetColors(c.NormalColor, c.PopupBackground);
}

void OpenCategoryWindow(Context& ctx, const WindowRect& rect, std::string_view title) {
  const Colors& c = ctx.ws.colors;
  ctx.screen.OpenWindow({.rect = rect,
                         .foreground = c.WindowForeground,
                         .background = c.WindowBackground,
                         .style = c.FrameStyle,
                         .shadow = true,
                         .title = title},
                        ctx.ws.saved.InnerPopupSave);
  ctx.screen.TextColor(c.HeadingColor);
}

void WriteTotalRule(Context& ctx, int column, int row) {
  ctx.screen.TextColor(ctx.ws.colors.HeadingColor);
  ctx.screen.WriteAt(column, row, "──────────");
}

void WriteExitHint(Context& ctx, int row, std::string_view text) {
  const Colors& c = ctx.ws.colors;
  ctx.screen.TextColor(c.LabelColor);
  ctx.screen.WriteAt(1, row, text);
  ctx.screen.TextColor(c.NormalColor);
  ctx.screen.Write(" = Exit");
}

void RunCategoryForm(Context& ctx, CategoryForm& form) {
  RunForm(ctx.screen, ctx.ws.colors, form);
  // Restores from the save that OpenCategoryWindow filled, so each open must be matched by one
  // run.
  ctx.screen.CloseWindow(ctx.ws.saved.InnerPopupSave);
}

}  // namespace quill
