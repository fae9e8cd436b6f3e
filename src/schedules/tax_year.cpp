#include "schedules/tax_year.h"

#include <cmath>

#include "loanmath/amortization.h"
#include "loanmath/taxyear.h"
#include "schedules/modify_payments.h"
#include "schedules/pager.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_screen.h"
#include "schedules/schedule_titles.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {

namespace {

constexpr const char* kTitle = kTaxYearTitle;
constexpr int kWindowLeft = 20, kWindowTop = 13, kWindowRight = 60, kWindowBottom = 15;
constexpr int kMonthField = 1, kDayField = 2, kYearField = 3;

// The date window's three fields on its row 2: month, day and year. An accepted value is
// stored whole (truncated) and redrawn in its place; a refused one beeps and the old value
// stays. The test is made whatever key ended the edit, Esc included.
class FirstPaymentDateForm : public FormWindow {
 public:
  FirstPaymentDateForm(Screen& screen, const Colors& colors, Dates& dates)
      : screen_(screen), colors_(colors), dates_(dates) {}

  int FieldCount() const override { return 3; }
  FormField Field(int number) const override {
    switch (number) {
      case kMonthField:
        return {28, 2, 2};
      case kDayField:
        return {31, 2, 2};
      default:
        return {34, 2, 4};
    }
  }
  std::string FieldText(int number) const override {
    switch (number) {
      case kMonthField:
        return FormatZeroPadded(dates_.FirstPaymentMonth, 2);
      case kDayField:
        return FormatZeroPadded(dates_.FirstPaymentDay, 2);
      default:
        return FormatInteger(dates_.FirstPaymentYear, 4);
    }
  }
  void ShowResults() override {}  // the window computes nothing while it is open
  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    // Whole values only: a fraction such as 0.5 would truncate to a month or day of 0.
    const double whole = std::trunc(value);
    bool accepted = false;
    switch (number) {
      case kMonthField:
        accepted = IsPaymentMonth(whole);
        if (accepted) {
          dates_.FirstPaymentMonth = static_cast<int>(whole);
        }
        break;
      case kDayField:
        accepted = IsPaymentDay(whole);
        if (accepted) {
          dates_.FirstPaymentDay = static_cast<int>(whole);
        }
        break;
      default:
        accepted = IsPaymentYear(whole);
        if (accepted) {
          dates_.FirstPaymentYear = static_cast<int>(whole);
        }
        break;
    }
    if (!accepted) {
      screen_.Bell();
      return;
    }
    ShowValue(number);
  }
  void ShowValue(int number) {
    const FormField f = Field(number);
    screen_.SetColors(colors_.HeadingColor, colors_.WindowBackground);
    screen_.WriteAt(f.column, f.row, FieldText(number));
  }

 private:
  Screen& screen_;
  const Colors& colors_;
  Dates& dates_;
};

// The window that asks for the first payment date.
void AskFirstPaymentDate(Context& ctx) {
  SavedScreen under;  // the screen under the window
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  s.OpenWindow(PopupWindow(c, c.WindowForeground,
                           {kWindowLeft, kWindowTop, kWindowRight, kWindowBottom}, kTitle),
               under);
  FirstPaymentDateForm form(s, c, ws.dates);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(1, 1, "                           MM-DD-YYYY");
  s.WriteAt(1, 2, " Enter First Payment Date: ");
  form.ShowValue(kMonthField);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(30, 2, "-");
  form.ShowValue(kDayField);
  s.SetColors(c.NormalColor, c.PopupBackground);
  s.WriteAt(33, 2, "-");
  form.ShowValue(kYearField);
  s.SetColors(c.HeadingColor, c.PopupBackground);
  s.WriteAt(1, 3, "     Esc ");
  s.TextColor(c.NormalColor);
  s.Write("to Continue.");
  s.SetColors(c.HeadingColor, c.WindowBackground);
  RunForm(s, {c.HeadingColor, c.WindowBackground}, form);
  s.CloseWindow(under);
}

PaymentDate FirstPaymentDate(const Dates& d) {
  return {d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
}

// Rows 4, 6 and 8: the loan rows and the interest of the tax year on the page.
void ShowTaxYearSummary(Context& ctx, double yearInterest) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  ShowScheduleLoanRows(ctx);
  if (ShowNeverPaidOff(ctx)) {
    return;
  }
  s.SetColors(c.KeyColor, c.ScreenBackground);
  s.WriteAt(2, 8, "Total Interest Paid This Year: ");
  s.TextColor(c.HeadingColor);
  s.Write(FormatMoney(yearInterest, 14, 2, true));
}

}  // namespace

void RunTaxYear(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  const Colors& c = ws.colors;
  Dates& d = ws.dates;
  const Schedule& t = ws.tables.Last;

  DrawScheduleScreen(ctx.screen, ctx.ws.colors, kTitle);
  if (!ws.tables.ScheduleBuilt) {
    ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
    ApplyToCurrentLoan(ws.tables.Last, ws.loan);
    ws.tables.ScheduleBuilt = true;
  }
  RingIfNeverPaidOff(ctx);
  AskFirstPaymentDate(ctx);

  // Where the first full tax year starts; every period counts as DaysPerPayment days here.
  const int perYear = t.Loan().PaymentsPerYear;
  const int count = t.size();
  const TaxYearStart start = FirstFullTaxYear(FirstPaymentDate(d), perYear);
  d.PaymentIndex = start.PaymentIndex;
  DrawScheduleKeyBar(ctx.screen, ctx.ws.colors);
  s.SetColors(c.HeadingColor, c.ScreenBackground);

  // A page is a tax year: its start is kept in the dates, so that the screen opens on it again.
  PagerHooks hooks;
  hooks.showPage = [&](int index) {
    s.SetColors(c.HeadingColor, c.ScreenBackground);
    ShowTaxYearSummary(ctx, ShowSchedulePage(ctx, index));
    s.SetColors(c.HeadingColor, c.ScreenBackground);
  };
  hooks.drawEachPass = true;
  hooks.previousPage = [&](int index) {
    index -= perYear;
    if (index <= 1 - perYear) {
      index += perYear + count;
    }
    if (index > count) {
      index -= perYear;
    }
    return d.PaymentIndex = index;
  };
  hooks.nextPage = [&](int index) {
    index += perYear;
    if (index > count) {
      index -= count;
    }
    return d.PaymentIndex = index;
  };
  hooks.print = [&] {
    PrintTaxYearSchedule(ctx, t.IsArm() ? kArmScheduleTitle : kAmortizationTitle);
  };
  hooks.addedKeys = {ChartKey(ctx)};
  RunPager(ctx, d.PaymentIndex, hooks);
  ReturnToMainScreen(ctx);
}

}  // namespace quill
