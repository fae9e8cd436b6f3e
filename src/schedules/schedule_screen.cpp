#include "schedules/schedule_screen.h"

#include "loanmath/amortization.h"
#include "loanmath/limits.h"
#include "schedules/pager.h"
#include "schedules/schedule_print.h"

#include "screen/format.h"
#include "screen/key_help.h"

namespace quill {

namespace {

constexpr int kFirstPageRow = 11;
// A page line covers columns 3 to 78. An amount too wide for its column makes a line longer
// than usual; the lines are padded to this width so that no character of such a line stays
// behind when another page is shown.
constexpr std::size_t kLineWidth = 76;

// Column where a text of `length` characters starts when centred on the 80-column screen.
int CentredColumn(int length) { return 40 - length / 2; }

// The payment line of row n, from column 3: number, payment, interest, principal, interest to
// date and balance. In ModifyMode the payment is plain fixed-point so that the field editor can
// edit it where it stands; the interest starts at the same column either way.
std::string PaymentLine(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Last[n];
  const std::string payment = ws.tables.ModifyMode ? "   " + FormatFixed(row.Payment, 9, 2)
                                                   : "  " + FormatMoney(row.Payment, 10, 2, false);
  return FormatInteger(n, 4) + payment + "  " + FormatMoney(row.Interest, 9, 2, false) + "  " +
         FormatMoney(row.Principal, 9, 2, false) + "    " +
         FormatMoney(row.InterestToDate, 14, 2, false) + "    " +
         FormatMoney(row.Balance, 14, 2, false);
}

}  // namespace

void DrawScheduleScreen(Screen& s, const Colors& c, const std::string& title) {
  s.FullScreenWindow();
  s.SetColors(c.KeyColor, c.ScreenBackground);
  s.ClrScr();
  s.WriteAt(CentredColumn(static_cast<int>(title.size())), 1, title);
  s.WriteAt(5, 4, "  Amount of Loan: ");
  s.WriteAt(45, 4, "Term of Loan: ");
  s.WriteAt(64, 4, "Years");
  s.WriteAt(5, 6, "Monthly Payments: ");
  s.WriteAt(45, 6, "Yearly Interest: ");
  s.WriteAt(69, 6, "%");
  // Row 8 carries a label and its value together; each screen writes both (its labels differ).
  s.WriteAt(2, 10,
            "Payment    Amount   Interest  Principal   Interest to Date   Remaining Balance");
}

void DrawScheduleKeyBar(Screen& s, const Colors& c) {
  DrawKeyBar(s, c.LabelColor, c.KeyColor, c.NormalColor, c.ScreenBackground,
             {{"F1", " = Print  "},
              {"F2", " = Chart  "},
              {"PgDn PgUp", " = Next/Prev 12 Payments  "},
              {" Esc", " = Main Menu"}});
}

double YearInterestFrom(const Schedule& schedule, int start) {
  double interest = 0;
  for (int n = start; n < start + schedule.Loan().PaymentsPerYear; ++n) {
    if (schedule.Contains(n)) {
      interest += schedule[n].Interest;
    }
  }
  return interest;
}

double ShowSchedulePage(Context& ctx, int start) {
  for (int i = 0; i < kPageRows; ++i) {
    ShowPageLine(ctx, start, i);
  }
  return YearInterestFrom(ctx.ws.tables.Last, start);
}

void ShowPageLine(Context& ctx, int start, int line) {
  Screen& s = ctx.screen;
  const int n = start + line;
  s.GotoXY(3, kFirstPageRow + line);
  std::string text = ctx.ws.tables.Last.Contains(n) ? PaymentLine(ctx.ws, n) : std::string();
  if (text.size() < kLineWidth) {
    text.resize(kLineWidth, ' ');
  }
  s.Write(text);
}

int ShownTermYears(const Schedule& schedule) {
  return schedule.NeverPaysOff() ? schedule.Loan().TermYears : schedule.TermYears();
}

void RingIfNeverPaidOff(Context& ctx) {
  if (ctx.ws.tables.Last.NeverPaysOff()) {
    ctx.screen.Bell();
  }
}

bool ShowNeverPaidOff(Context& ctx) {
  if (!ctx.ws.tables.Last.NeverPaysOff()) {
    return false;
  }
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.SetColors(c.KeyColor, c.ScreenBackground);
  std::string line(kNeverPaidOff);
  line.resize(78, ' ');
  s.WriteAt(2, 8, line);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  return true;
}

void ShowSummaryValues(Context& ctx, int termYears, double payment, const std::string& lastLabel,
                       double lastValue) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  s.WriteAt(23, 4, FormatMoney(ws.tables.Last.Loan().Principal, 14, 2, true));
  s.WriteAt(59, 4, FormatInteger(termYears, 4));
  s.WriteAt(24, 6, FormatMoney(payment, 13, 2, true));
  s.WriteAt(62, 6, FormatFixed(ws.tables.Last.Loan().YearlyRate, 6, 3));
  if (ShowNeverPaidOff(ctx)) {
    return;  // no total is a figure
  }
  s.TextColor(c.KeyColor);
  s.WriteAt(2, 8, "Total Interest Paid: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(ws.tables.Last.TotalInterest(), 14, 2, true));
  s.TextColor(c.KeyColor);
  s.WriteAt(45, 8, lastLabel);
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(lastValue, 14, 2, true));
}

void ShowScheduleSummary(Context& ctx) {
  const Schedule& t = ctx.ws.tables.Last;
  ShowSummaryValues(ctx, t.Loan().TermYears, t.Loan().Payment, "Total Payout: ", t.TotalPaid());
}

void ReturnToMainScreen(Context& ctx) {
  Screen& s = ctx.screen;
  s.FullScreenWindow();
  s.RestoreScreen(ctx.mainScreen);
  s.SaveScreen(ctx.mainScreen);
}

int PreviousPageStart(int start, int paymentCount) {
  start -= kPageRows;
  return start < 1 ? paymentCount - (kPageRows - 1) : start;
}

int NextPageStart(int start, int paymentCount) {
  start += kPageRows;
  return start > paymentCount ? 1 : start;
}

EditResult RunSchedulePaging(Context& ctx, const std::function<void(int)>& showPage,
                             const std::function<void()>& print) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  const int rows = ctx.ws.tables.Last.size();
  PagerHooks hooks;
  hooks.showPage = [&](int start) {
    s.SetColors(c.HeadingColor, c.ScreenBackground);
    showPage(start);
  };
  hooks.drawEachPass = true;
  hooks.previousPage = [rows](int start) { return PreviousPageStart(start, rows); };
  hooks.nextPage = [rows](int start) { return NextPageStart(start, rows); };
  hooks.print = print;
  hooks.addedKeys = {ChartKey(ctx)};
  return RunPager(ctx, 1, hooks);
}

}  // namespace quill
