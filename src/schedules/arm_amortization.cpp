#include "schedules/arm_amortization.h"

#include <string>

#include "loanmath/amortization.h"
#include "loanmath/arm_edit.h"
#include "loanmath/schedule_request.h"
#include "schedules/pager.h"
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
void DrawArmScreen(Screen& s, const Colors& c) {
  DrawScheduleScreen(s, c, kTitle);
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
  const ArmLoan& arm = ws.arm;
  BuildResult built = Build(
      {.amount = arm.ArmLoanAmount,
       .termYears = termYears,
       .paymentsPerYear = ws.loan.PaymentsPerYear,
       .modification = ArmModification{arm.ArmInitialRate, arm.ArmMaxIncrease, arm.ArmRateCap}});
  if (built.refused) {
    s.Bell();  // a term outside 1 to kMaxTermYears, or other than 12 payments a year
    return;
  }

  e.InsertMode = false;
  e.FieldRow = kFieldRow;
  DrawArmScreen(ctx.screen, ctx.ws.colors);
  ws.tables.Last = std::move(built.schedule);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.tables.ScheduleBuilt = true;
  ShowArmValues(ctx, 1);
  int field = kRateField;
  ShowYearPage(ctx, 1);
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);

  // A page is a year. A pass edits the year's rate or payment: the value is applied whatever
  // key ended the edit, Esc included; a field passed unchanged changes nothing, and a value too
  // wide for the field is refused.
  PagerHooks hooks;
  hooks.showPage = [&](int shown) { ShowYearPage(ctx, shown); };
  hooks.readKey = [&](int year) {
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
    return edit.key;
  };
  hooks.previousPage = [termYears](int year) { return year <= 1 ? termYears : year - 1; };
  hooks.nextPage = [termYears](int year) { return year >= termYears ? 1 : year + 1; };
  hooks.print = [&] { PrintSchedule(ctx, kTitle, header); };
  hooks.addedKeys = {ChartKey(ctx)};
  // Every other key moves to the other field of the same year.
  hooks.otherKey = [&field](const Key&, int) { field = kRateField + kPaymentField - field; };
  RunPager(ctx, 1, hooks);
  ReturnToMainScreen(ctx);
}

}  // namespace quill
