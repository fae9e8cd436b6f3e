#include "closing/worksheet.h"

#include <array>
#include <string>

#include "closing/category_windows.h"
#include "closing/closing_print.h"
#include "closing/closing_values.h"
#include "printing/printer_prompt.h"
#include "screen/format.h"

namespace quill {
namespace {

// The worksheet's interior on the screen.
constexpr int kLeft = 4, kTop = 8, kRight = 47, kBottom = 19;

// The category lines: the headings right-aligned in 27 columns from column 2, rows 2 to 7.
void WriteLabel(Screen& s, int category) {
  s.WriteAt(2, category + 1,
            RightAlignedLabel(kClosingCategory[static_cast<std::size_t>(category)].heading, 27));
}

void WriteCashAtClosing(Context& ctx) {
  ctx.screen.TextColor(ctx.ws.colors.LabelColor);
  ctx.screen.WriteAt(30, 9, FormatMoney(CashAtClosing(ctx.ws.closing), 12, 2, true));
}

void DrawWorksheet(Context& ctx, SavedScreen& under) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow(
      PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Estimated Closing Costs "),
      under);
  s.SetColors(c.NormalColor, c.PopupBackground);
  PrepareWorksheet(ctx.ws.closing, ctx.ws.loan.LoanAmount);
  DrawCategoryLines(ctx);
  s.TextColor(c.HeadingColor);
  s.WriteAt(30, 8, "────────────");
  s.TextColor(c.NormalColor);
  s.WriteAt(2, 9, "     Est. Cash at Closing:  ");
  WriteCashAtClosing(ctx);
  // Key help: key names in LabelColor, what they do in NormalColor.
  const auto help = [&](int row, std::initializer_list<const char*> parts) {
    s.GotoXY(2, row);
    bool key = true;
    for (const char* part : parts) {
      s.TextColor(key ? c.LabelColor : c.NormalColor);
      s.Write(part);
      key = !key;
    }
  };
  help(11, {"↑ ↓", " = Select Item  ", " Enter", " = Calculate Item"});
  help(12, {" F1", " = Print          ", " Esc", " = Exit"});
}

// After a category window or the print prompt closed (which leaves the whole screen as the
// active region): the worksheet's area again, its totals and the cash at closing.
void Redraw(Context& ctx) {
  Screen& s = ctx.screen;
  s.Window(kLeft, kTop, kRight, kBottom);
  s.SetColors(ctx.ws.colors.NormalColor, ctx.ws.colors.PopupBackground);
  DrawCategoryLines(ctx);
  WriteCashAtClosing(ctx);
}

void EditCategory(Context& ctx, int category) {
  switch (category) {
    case 1:
      EditDownPayment(ctx);
      break;
    case 2:
      EditFinancingExpenses(ctx);
      break;
    case 3:
      EditPrepaidItems(ctx);
      break;
    case 4:
      EditEscrowItems(ctx);
      break;
    case 5:
      EditMiscellaneous(ctx);
      break;
    default:
      EditCredits(ctx);
      break;
  }
}

}  // namespace

void DrawCategoryLines(Context& ctx) {
  Screen& s = ctx.screen;
  for (int category = 1; category <= 6; ++category) {
    WriteLabel(s, category);
    s.Write(" ");
    s.Write(FormatMoney(ctx.ws.closing.CategoryTotal[category], 12, 2, false));
  }
}

void RunClosingCostWorksheet(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  SavedScreen under;  // the main screen
  DrawWorksheet(ctx, under);
  int sel = 1;
  int prev = 1;
  Key key;
  do {
    s.SetHighlight(c.MenuBarBackground);
    s.HideCursor();
    WriteLabel(s, sel);
    key = s.GetKey();
    if (key.extended) {
      if (key.code == scan::Up) {
        sel = sel == 1 ? 6 : sel - 1;
      } else if (key.code == scan::Down) {
        sel = sel == 6 ? 1 : sel + 1;
      } else if (key.code == scan::F1) {
        PrintWhenReady(ctx, " Print Closing Costs ", 2, [&] { PrintClosingCosts(ctx); });
        Redraw(ctx);
      }
    } else if (key.code == chr::Enter) {
      EditCategory(ctx, sel);
      Redraw(ctx);
    }
    s.SetColors(c.NormalColor, c.PopupBackground);
    WriteLabel(s, prev);
    prev = sel;
  } while (key.extended || key.code != chr::Esc);
  s.CloseWindow(under);
}

}  // namespace quill
