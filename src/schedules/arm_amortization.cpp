#include "schedules/arm_amortization.h"
#include "schedules/schedule_chart_view.h"

#include <string>

#include "loanmath/amortization.h"
#include "loanmath/arm_edit.h"
#include "loanmath/modification_rules.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/field_editor.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr const char* kTitle = kArmAmortizationTitle;

// The two fields of the page, both on row 6.
constexpr int kRateField = 1;
constexpr int kPaymentField = 2;
constexpr int kFieldRow = 6;
constexpr int kRateColumn = 24, kRateWidth = 6;
constexpr int kPaymentColumn = 63, kPaymentWidth = 9;

// The first payment of year `year`: pages and years coincide.
int YearStart(int year) { return 12 * (year - 1) + 1; }

// The fixed texts: the shared schedule layout with row 6 replaced by the year's rate and
// payment labels.
void DrawArmScreen(Context& ctx) {
  Screen& s = ctx.screen;
  DrawScheduleScreen(ctx, kTitle);
  s.WriteAt(1, kFieldRow, std::string(80, ' '));
  s.WriteAt(5, kFieldRow, "Year    Interest: ");
  s.WriteAt(31, kFieldRow, "%");
  s.WriteAt(45, kFieldRow, "Monthly Payments: ");
}

// The values of rows 4 to 8; the rate and the payment in the editing colours, so that both
// read as input fields.
void ShowArmValues(Context& ctx, int year) {
  Screen& s = ctx.screen;
  const Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  const ArmYearEntry& entry = ws.tables.Last.ArmYear(year);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
  s.WriteAt(23, 4, FormatMoney(ws.arm.ArmLoanAmount, 12, 2, true));
  s.WriteAt(59, 4, FormatInteger(ws.tables.Last.Loan().TermYears, 4));
  s.WriteAt(10, kFieldRow, FormatInteger(year, 2));
  s.SetColors(c.NormalColor, c.WindowBackground);
  s.WriteAt(kRateColumn, kFieldRow, FormatFixed(entry.Rate, kRateWidth, 3));
  s.WriteAt(kPaymentColumn, kFieldRow, FormatFixed(entry.Payment, kPaymentWidth, 2));
  s.SetColors(c.KeyColor, c.ScreenBackground);
  s.WriteAt(2, 8, "Total Interest Paid: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(ws.tables.Last.TotalInterest(), 12, 2, true));
  s.TextColor(c.KeyColor);
  s.WriteAt(45, 8, "Total Payout: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(ws.tables.Last.TotalPaid(), 12, 2, true));
}

void ShowYearPage(Context& ctx, int year) {
  ctx.screen.SetColors(ctx.ws.colors.HeadingColor, ctx.ws.colors.ScreenBackground);
  ShowSchedulePage(ctx, YearStart(year));
}

}  // namespace

void RunArmAmortization(Context& ctx, ScheduleHeader header) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  EditorState e;
  const int termYears = ws.loan.TermYears;
  if (ArmRefusal(termYears, ws.loan.PaymentsPerYear)) {
    s.Bell();
    return;
  }

  e.InsertMode = false;
  e.FieldRow = kFieldRow;
  DrawArmScreen(ctx);
  int year = 1;
  ws.tables.Last = BuildArmSchedule(ws.arm, ws.loan.PaymentsPerYear, termYears);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.tables.ScheduleBuilt = true;
  ShowArmValues(ctx, year);
  int field = kRateField;
  ShowYearPage(ctx, year);
  DrawScheduleKeyBar(ctx);

  for (bool done = false; !done;) {
    ShowArmValues(ctx, year);
    const ArmYearEntry entry = ws.tables.Last.ArmYear(year);
    if (field == kRateField) {
      e.FieldWidth = kRateWidth;
      e.FieldColumn = kRateColumn;
      e.FieldText = FormatFixed(entry.Rate, kRateWidth, 3);
    } else {
      e.FieldWidth = kPaymentWidth;
      e.FieldColumn = kPaymentColumn;
      e.FieldText = FormatFixed(entry.Payment, kPaymentWidth, 2);
    }
    s.SetColors(c.NormalColor, c.WindowBackground);
    const std::string shown = e.FieldText;
    const EditResult edit = EditField(s, e);
    s.SetColors(c.HeadingColor, c.ScreenBackground);
    done = edit.Escaped();

    // The value is applied whatever key ended the edit, Esc included; a field passed unchanged
    // changes nothing, and a value too wide for the field is refused.
    const bool changed = !ReadsAsShown(edit.value, shown);
    const FormField place{e.FieldColumn, kFieldRow, e.FieldWidth, field == kRateField ? 3 : 2};
    if (changed && !FitsField(edit.value, place)) {
      s.Bell();
    } else if (changed && field == kRateField) {
      const ArmRateChange change = ChangeArmRate(ws.arm, ws.tables.Last, year, edit.value);
      if (change == ArmRateChange::AtOrAboveCap || change == ArmRateChange::RiseTooLarge) {
        s.Bell();
      } else if (change == ArmRateChange::Accepted) {
        ShowYearPage(ctx, year);
      }
    } else if (changed && ChangeArmPayment(ws.tables.Last, year, edit.value)) {
      ShowYearPage(ctx, year);
    }

    if (edit.EndedBy(scan::PgUp)) {
      year = year <= 1 ? termYears : year - 1;
      ShowYearPage(ctx, year);
    } else if (edit.EndedBy(scan::PgDn)) {
      year = year >= termYears ? 1 : year + 1;
      ShowYearPage(ctx, year);
    } else if (edit.EndedBy(scan::F1)) {
      PrintWhenReady(ctx, " Print Schedule ", c.PopupBackground,
                     [&] { PrintSchedule(ctx, kTitle, header); });
    } else if (edit.EndedBy(scan::F2)) {
      RunScheduleChart(ctx);
    } else {
      field = kRateField + kPaymentField - field;  // the other field of the same year
    }
  }
  ReturnToMainScreen(ctx);
}

}  // namespace quill
