#include "shell/main_screen.h"

#include "screen/format.h"

namespace quill {

namespace {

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
  s.DrawBox(1, 23, 79, 25);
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
  s.GotoXY(3, 24);
  s.TextColor(c.KeyColor);
  s.Write("← ↑ ↓ →");
  const char* parts[] = {
      " = Select Item  ", " Enter", " = Execute Item  ", " F1", " = Help  ", " Esc", " = Exit"};
  for (int i = 0; i < 7; ++i) {
    s.TextColor(i % 2 == 0 ? c.NormalColor : c.KeyColor);
    s.Write(parts[i]);
  }
}

void RunMainMenu(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  int& selection = ws.menu.MenuSelection;
  selection = 1;
  int previous = 1;
  Key key;
  do {
    s.SetHighlight(ws.colors.MenuBarBackground);
    s.HideCursor();
    WriteCaption(s, selection);
    key = s.GetKey();
    if (key.extended) {
      switch (key.code) {
        case scan::Up:
          selection = selection == 1 ? 16 : selection - 1;
          break;
        case scan::Down:
          selection = selection == 16 ? 1 : selection + 1;
          break;
        case scan::Left:
        case scan::Right:
          selection = selection < 9 ? selection + 8 : selection - 8;
          break;
        case scan::F1:
        case scan::AltH:
          ShowMenuHelp(ctx, selection);
          break;
        default:
          break;
      }
    } else if (key.code == chr::Enter) {
      RunMenuItem(ctx, selection);
    }
    s.SetColors(ws.colors.NormalColor, ws.colors.ScreenBackground);
    WriteCaption(s, previous);
    previous = selection;
  } while (key.extended || key.code != chr::Esc);
}

}  // namespace quill
