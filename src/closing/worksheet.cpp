/*
 * Runs the closing-cost window on top of the main screen and keeps it open until the highlight bar
 * ends. Opening brings the stored figures up to date once, draws the category lines and the cash
 * figure, and hands control to RunHighlightBar with one callback that repaints a label and one
 * that handles keys. Category windows and the print prompt are opened from the key callback, and
 * Redraw must follow them. The figures are shared through the context's workspace, so the windows
 * pass nothing back.
 */
#include "closing/worksheet.h"

#include <array>
#include <string>

#include "closing/category_windows.h"
#include "closing/closing_print.h"
#include "closing/closing_values.h"
#include "printing/printer_prompt.h"
#include "screen/format.h"
#include "screen/key_help.h"

namespace quill {
namespace {

// The worksheet's interior on the screen.
constexpr int kLeft = 4, kTop = 8, kRight = 47, kBottom = 19;

// The category lines: the headings right-aligned in 27 columns from column 2, rows 2 to 7.
void WriteLabel(Screen& s, int category) {
  // With the label in columns 2 to 28 and one blank after it, the totals start in column 30, right
  // above the cash figure.
  s.WriteAt(2, category + 1,
            RightAlignedLabel(kClosingCategory[static_cast<std::size_t>(category)].heading, 27));
}

void WriteCashAtClosing(Screen& s, const Colors& c, const ClosingCosts& closing) {
  s.TextColor(c.LabelColor);
  s.WriteAt(30, 9, FormatMoney(CashAtClosing(closing), 12, 2, true));
}

void DrawWorksheet(Context& ctx, SavedScreen& under) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow(
      PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Estimated Closing Costs "),
      under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  // This has to come before the lines are drawn, because it recalculates the totals they show.
  PrepareWorksheet(ctx.ws.closing, ctx.ws.loan.LoanAmount);
  DrawCategoryLines(ctx.screen, ctx.ws.closing);
  s.TextColor(c.HeadingColor);
  s.WriteAt(30, 8, "────────────");
  s.TextColor(c.NormalColor);
  s.WriteAt(2, 9, "     Est. Cash at Closing:  ");
  WriteCashAtClosing(ctx.screen, ctx.ws.colors, ctx.ws.closing);
  s.GotoXY(2, 11);
  WriteKeyHelp(s, c.LabelColor, c.NormalColor,
               {{"↑ ↓", " = Select Item  "}, {" Enter", " = Calculate Item"}});
  s.GotoXY(2, 12);
  WriteKeyHelp(s, c.LabelColor, c.NormalColor,
               {{" F1", " = Print          "}, {" Esc", " = Exit"}});
}

// After a category window or the print prompt closed (which leaves the whole screen as the
// active region): the worksheet's area again, its totals and the cash at closing.
void Redraw(Context& ctx) {
  Screen& s = ctx.screen;
  s.Window(kLeft, kTop, kRight, kBottom);
  s.SetColors(ctx.ws.colors.NormalColor, ctx.ws.colors.PopupBackground);
  // PrepareWorksheet is not repeated here, so the lines show the totals as the category windows
  // left them.
  DrawCategoryLines(ctx.screen, ctx.ws.closing);
  WriteCashAtClosing(ctx.screen, ctx.ws.colors, ctx.ws.closing);
}

// The window of each category, in the order of the worksheet's lines.
constexpr void (*kCategoryWindows[kClosingCategories])(Context&) = {
    EditDownPayment, EditFinancingExpenses, EditPrepaidItems,
    EditEscrowItems, EditMiscellaneous,     EditCredits};

void EditCategory(Context& ctx, int category) {
  // Categories count from 1 and the table from 0, so `category` must lie between 1 and
  // kClosingCategories.
  kCategoryWindows[static_cast<std::size_t>(category - 1)](ctx);
}

}  // namespace

void DrawCategoryLines(Screen& s, const ClosingCosts& closing) {
  for (int category = 1; category <= kClosingCategories; ++category) {
    WriteLabel(s, category);
    // This relies on the cursor standing right behind the label just written.
    s.Write(" ");
    s.Write(FormatMoney(closing.CategoryTotal[category], 12, 2, false));
  }
}

void RunClosingCostWorksheet(Context& ctx) {
  const Colors& c = ctx.ws.colors;
  SavedScreen under;  // the main screen
  DrawWorksheet(ctx, under);
  int selection = 1;
  const auto onKey = [&ctx](const Key& key, int& category) {
    if (key.extended) {
      if (key.code == scan::Up) {
        category = category == 1 ? kClosingCategories : category - 1;
      } else if (key.code == scan::Down) {
        category = category == kClosingCategories ? 1 : category + 1;
      } else if (key.code == scan::F1) {
        PrintWhenReady(ctx, " Print Closing Costs ", 2, [&ctx] { PrintClosingCosts(ctx); });
        Redraw(ctx);
      }
    } else if (key.code == chr::Enter) {
      EditCategory(ctx, category);
      Redraw(ctx);
    }
  };
  RunHighlightBar(
      ctx.screen, {c.MenuBarBackground, c.NormalColor, c.PopupBackground}, selection,
      [&ctx](int category) { WriteLabel(ctx.screen, category); }, onKey);
  ctx.screen.CloseWindow(under);
}

}  // namespace quill
