#include "shell/main_screen.h"

#include "screen/format.h"
#include "shell/menu_items.h"

namespace quill {

const std::array<MenuEntry, 16>& MenuTable() {
  static const std::array<MenuEntry, 16> table = {{
      {3, 7, " Mortgage Qualifying Analysis"},
      {3, 8, " Estimated Closing Costs"},
      {3, 9, " Loan Comparisons"},
      {3, 15, " Fixed Rate Mortgage Payments"},
      {3, 16, " Number of Payments for Loan"},
      {3, 17, " Balance after Kth Payment"},
      {3, 18, " Loan Amount from Pmt, Int, Term"},
      {3, 19, " Amortization Schedule"},
      {43, 7, " Adjustable Rate Mortgage Payments"},
      {43, 8, " Adjustable Rate Amortization"},
      {43, 9, " Interest Paid in Tax Year"},
      {43, 15, " Accelerated Payment Schedule"},
      {43, 16, " Modify Individual Payments"},
      {43, 17, " Bi-Weekly Schedule"},
      {43, 18, " Increase Fixed Payments"},
      {43, 19, " Pay Extra into Savings for Payoff"},
  }};
  return table;
}

std::string MenuCaption(int item) {
  std::string caption = MenuTable()[item - 1].caption;
  caption.resize(35, ' ');
  return caption;
}

namespace {

void WriteCentred(Screen& screen, int centre, int row, const std::string& text) {
  screen.WriteAt(centre - static_cast<int>(text.size()) / 2, row, text);
}

void WriteCaption(Screen& screen, int item) {
  const MenuEntry& entry = MenuTable()[item - 1];
  screen.WriteAt(entry.column, entry.row, MenuCaption(item));
}

}  // namespace

void DrawMainScreen(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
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
  const char* parts[] = {" = Select Item  ", " Enter", " = Execute Item  ", " F1",
                         " = Help  ",        " Esc",   " = Exit"};
  for (int i = 0; i < 7; ++i) {
    s.TextColor(i % 2 == 0 ? c.NormalColor : c.KeyColor);
    s.Write(parts[i]);
  }
}

namespace {

bool ItemRefused(const Workspace& ws, int item) {
  const bool arm = ws.tables.ScheduleIsArm;
  switch (item) {
    case 12:
    case 15:
      return arm;
    case 14:
      return arm || ws.loan.PaymentsPerYear != 12;
    default:
      return false;
  }
}

}  // namespace

void RunMainMenu(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  MenuState& m = ws.menu;
  m.MenuKey = 0;
  m.KeyExtended = false;
  m.MenuSelection = 1;
  m.MenuPrevious = 1;
  while (!(m.MenuKey == chr::Esc && !m.KeyExtended)) {
    s.SetHighlight(ws.colors.MenuBarBackground);
    s.HideCursor();
    WriteCaption(s, m.MenuSelection);
    const Key key = s.GetKey();
    m.MenuKey = key.code;
    m.KeyExtended = key.extended;
    m.FromMainMenu = true;
    if (key.extended) {
      switch (key.code) {
        case scan::Up:
          m.MenuSelection = m.MenuSelection == 1 ? 16 : m.MenuSelection - 1;
          break;
        case scan::Down:
          m.MenuSelection = m.MenuSelection == 16 ? 1 : m.MenuSelection + 1;
          break;
        case scan::Left:
        case scan::Right:
          m.MenuSelection = m.MenuSelection < 9 ? m.MenuSelection + 8 : m.MenuSelection - 8;
          break;
        case scan::F1:
        case scan::AltH:
          ShowMenuHelp(ctx, m.MenuSelection);
          break;
        default:
          break;
      }
    } else if (key.code == chr::Enter) {
      if (ItemRefused(ws, m.MenuSelection)) {
        s.Bell();
      } else {
        RunMenuItem(ctx, m.MenuSelection);
      }
    }
    s.SetColors(ws.colors.NormalColor, ws.colors.ScreenBackground);
    WriteCaption(s, m.MenuPrevious);
    m.MenuPrevious = m.MenuSelection;
  }
}

}  // namespace quill
