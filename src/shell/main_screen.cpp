/*
 * Paints the fixed parts of the main screen and turns keys into menu actions. Captions, positions
 * and actions come from the menu table, so only frames, headings and key handling live here.
 * RunMainMenu does not call DrawMainScreen; it hands the highlight bar a caption writer and a key
 * handler, and both work on the item number kept in the context.
 */
#include "shell/main_screen.h"

#include "calculators/loan_costs_window.h"
#include "screen/format.h"
#include "screen/key_help.h"

namespace quill {

namespace {

// A 33-character heading centred on 40 starts at 40 - 16 = 24 and ends at 56.
void WriteCentred(Screen& screen, int centre, int row, const std::string& text) {
  screen.WriteAt(centre - static_cast<int>(text.size()) / 2, row, text);
}

void WriteCaption(Screen& screen, int item) {
  const MenuEntry& entry = MenuTable()[item - 1];
  screen.WriteAt(entry.column, entry.row, MenuCaption(item));
}

}  // namespace

void DrawMainScreen(Screen& s, const Colors& c) {
  s.SetColors(c.LabelColor, c.ScreenBackground);
  s.ClrScr();
  s.DrawBox(1, 5, 79, 11);
  s.DrawBox(1, 13, 39, 21);
  s.DrawBox(41, 13, 79, 21);
  s.TextColor(c.HeadingColor);
  WriteCentred(s, 40, 1, "Corvandel");
  WriteCentred(s, 40, 2, "Amorzell");
  s.TextColor(c.KeyColor);
  s.WriteAt(37, 3, FormatFixed(kProgramVersion, 5, 2));
  s.TextColor(c.HeadingColor);
  WriteCentred(s, 40, 5, " Miscellaneous Loan Calculations ");
  WriteCentred(s, 20, 13, " Fixed Rate Loan Calculations ");
  WriteCentred(s, 60, 13, " Amortization Modifications ");
  s.TextColor(c.NormalColor);
  for (int item = 1; item <= 16; ++item) {
    WriteCaption(s, item);
  }
  DrawKeyBar(s, c.LabelColor, c.KeyColor, c.NormalColor, c.ScreenBackground,
             {{"← ↑ ↓ →", " = Select Item  "},
              {"Enter", " = Execute  "},
              {"F1", " = Help  "},
              {"F2", " = Costs  "},
              {"Esc", " = Exit"}});
}

void RunMainMenu(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  int& selection = ctx.menuSelection;
  // Each call starts on item 1, whatever was selected before.
  selection = 1;
  const auto onKey = [&ctx](const Key& key, int& item) {
    if (!key.extended) {
      if (key.code == chr::Enter) {
        // The handler has no case for Esc, so leaving the menu is up to RunHighlightBar.
        RunMenuItem(ctx, item);
      }
      return;
    }
    switch (key.code) {
      case scan::Up:
        item = item == 1 ? 16 : item - 1;
        break;
      case scan::Down:
        item = item == 16 ? 1 : item + 1;
        break;
      case scan::Left:
      case scan::Right:
        // Items 1-8 form the left column and 9-16 the right, so both keys swap sides on the same
        // row: 3 becomes 11, and 11 becomes 3.
        item = item < 9 ? item + 8 : item - 8;
        break;
      case scan::F1:
      case scan::AltH:
        ShowMenuHelp(ctx.screen, ctx.ws.colors, item);
        break;
      case scan::F2:
        RunLoanCostsWindow(ctx);
        break;
      default:
        break;
    }
  };
  RunHighlightBar(
      s, {c.MenuBarBackground, c.NormalColor, c.ScreenBackground}, selection,
      [&s](int item) { WriteCaption(s, item); }, onKey);
}

}  // namespace quill
