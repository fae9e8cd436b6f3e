/*
 * Holds the menu as data and carries out what the menu loop asks of it. One table row ties an
 * item's place and caption to its action, its refusal test and its help window, and the functions
 * below look the row up by item number. Enter goes through the refusal test first and then to the
 * action, which receives its own row so that it can pass on the printout header. Item numbers run
 * from 1 to 16 and are not checked, so callers must stay in that range.
 */
#include "shell/menu_items.h"

#include "calculators/calculator_windows.h"
#include "closing/worksheet.h"
#include "loanmath/modification_rules.h"
#include "schedules/accelerated.h"
#include "schedules/amortization_schedule.h"
#include "schedules/arm_amortization.h"
#include "schedules/biweekly.h"
#include "schedules/increased.h"
#include "schedules/modify_payments.h"
#include "schedules/savings_payoff.h"
#include "schedules/tax_year.h"
#include "shell/help_texts.h"

namespace quill {
namespace {

// When Enter on an item is refused: items that change a fixed-rate schedule refuse an
// adjustable-rate one, the bi-weekly schedule needs monthly payments as well, and the
// adjustable-rate loan is paid monthly.
bool TableHoldsArmSchedule(const Workspace& ws) { return ws.tables.Last.IsArm(); }
// BiweeklyRefusal returns an optional; only whether it holds a value counts here, since the menu
// answers a refusal with the bell and shows no reason.
bool ArmOrNotMonthly(const Workspace& ws) {
  return BiweeklyRefusal(ws.loan.PaymentsPerYear, ws.tables.Last.IsArm()).has_value();
}
// Looks at the payments per year alone, not at the schedule in the tables, so an adjustable-rate
// schedule already there does not block items 9 and 10.
bool ArmNotMonthly(const Workspace& ws) {
  return ArmPaymentsRefusal(ws.loan.PaymentsPerYear).has_value();
}

}  // namespace

// The order of the rows is the item number, and the arrow keys rely on it: items n and n + 8 share
// a screen row, so a row moved or inserted breaks Left and Right. Help bottoms follow from the
// texts: Y2 is 5 plus the number of text rows, e.g. 5 + 7 = 12 for the first item. The actions are
// plain function pointers, so their lambdas cannot capture. The table is built on the first call
// and lasts until the program ends, so references to its rows stay valid.
const std::array<MenuEntry, 16>& MenuTable() {
  static const std::array<MenuEntry, 16> table = {{
      {.column = 3,
       .row = 7,
       .caption = " Mortgage Qualifying Analysis",
       .run = [](Context& ctx, const MenuEntry&) { RunQualifyingWindow(ctx); },
       .help = {74, 12, " Help - Mortgage Qualifying Analysis ", kQualifyingHelp}},
      {.column = 3,
       .row = 8,
       .caption = " Estimated Closing Costs",
       .run = [](Context& ctx, const MenuEntry&) { RunClosingCostWorksheet(ctx); },
       .help = {66, 18, " Help - Estimated Closing Costs ", kClosingCostsHelp}},
      {.column = 3,
       .row = 9,
       .caption = " Loan Comparisons",
       .run = [](Context& ctx, const MenuEntry&) { RunLoanComparison(ctx); },
       .help = {74, 20, " Help - Discount Points vs Interest Rates ", kComparisonHelp}},
      {.column = 3,
       .row = 15,
       .caption = " Fixed Rate Mortgage Payments",
       .run =
           [](Context& ctx, const MenuEntry&) {
             RunPaymentWindow(ctx, " Monthly Payment ", OpenedFrom::MainMenu);
           },
       .help = {74, 18, " Help - Fixed Rate Mortgage Payments ", kPaymentHelp}},
      {.column = 3,
       .row = 16,
       .caption = " Number of Payments for Loan",
       .run = [](Context& ctx, const MenuEntry&) { RunNumberOfPaymentsWindow(ctx); },
       .help = {74, 23, " Help - Number of Payments for Loan ", kNumberOfPaymentsHelp}},
      {.column = 3,
       .row = 17,
       .caption = " Balance after Kth Payment",
       .run = [](Context& ctx, const MenuEntry&) { RunBalanceWindow(ctx); },
       .help = {74, 16, " Help - Balance after Kth Payment ", kBalanceHelp}},
      {.column = 3,
       .row = 18,
       .caption = " Loan Amount from Pmt, Int, Term",
       .run = [](Context& ctx, const MenuEntry&) { RunLoanAmountWindow(ctx); },
       .help = {74, 12, " Help - Loan Amount from Pmt, Int, Term ", kLoanAmountHelp}},
      {.column = 3,
       .row = 19,
       .caption = " Amortization Schedule",
       .run = [](Context& ctx,
                 const MenuEntry& item) { RunAmortizationSchedule(ctx, item.header); },
       .help = {74, 13, " Help - Amortization Schedule ", kScheduleHelp},
       .header = ScheduleHeader::Standard},
      {.column = 43,
       .row = 7,
       .caption = " Adjustable Rate Mortgage Payments",
       .run = [](Context& ctx, const MenuEntry&) { RunArmPaymentsWindow(ctx); },
       .refused = ArmNotMonthly,
       .help = {73, 16, " Help - Adjustable Rate Mortgage Payments ", kArmPaymentsHelp}},
      {.column = 43,
       .row = 8,
       .caption = " Adjustable Rate Amortization",
       .run = [](Context& ctx, const MenuEntry& item) { RunArmAmortization(ctx, item.header); },
       .refused = ArmNotMonthly,
       .help = {73, 18, " Help - Adjustable Rate Amortization ", kArmScheduleHelp},
       .header = ScheduleHeader::Adjustable},
      {.column = 43,
       .row = 9,
       .caption = " Interest Paid in Tax Year",
       .run = [](Context& ctx, const MenuEntry&) { RunTaxYear(ctx); },
       .help = {73, 11, " Help - Interest Paid in Tax Year ", kTaxYearHelp}},
      {.column = 43,
       .row = 15,
       .caption = " Accelerated Payment Schedule",
       .run = [](Context& ctx, const MenuEntry& item) { RunAcceleratedSchedule(ctx, item.header); },
       .refused = TableHoldsArmSchedule,
       .help = {73, 16, " Help - Accelerated Payment Schedule ", kAcceleratedHelp},
       .header = ScheduleHeader::Modified},
      {.column = 43,
       .row = 16,
       .caption = " Modify Individual Payments",
       .run = [](Context& ctx, const MenuEntry& item) { RunModifyPayments(ctx, item.header); },
       .help = {73, 14, " Help - Modify Individual Payments ", kModifyHelp},
       .header = ScheduleHeader::Modified},
      {.column = 43,
       .row = 17,
       .caption = " Bi-Weekly Schedule",
       .run = [](Context& ctx, const MenuEntry& item) { RunBiweeklySchedule(ctx, item.header); },
       .refused = ArmOrNotMonthly,
       .help = {73, 16, " Help - Bi-Weekly Schedule (13 pmts/yr) ", kBiweeklyHelp},
       .header = ScheduleHeader::Biweekly},
      {.column = 43,
       .row = 18,
       .caption = " Increase Fixed Payments",
       .run = [](Context& ctx, const MenuEntry& item) { RunIncreasedSchedule(ctx, item.header); },
       .refused = TableHoldsArmSchedule,
       .help = {73, 11, " Help - Increase Fixed Payments ", kIncreasedHelp},
       .header = ScheduleHeader::Modified},
      {.column = 43,
       .row = 19,
       .caption = " Pay Extra into Savings for Payoff",
       .run = [](Context& ctx, const MenuEntry&) { RunSavingsPayoff(ctx); },
       .help = {73, 13, " Help - Pay Extra into Savings for Payoff ", kSavingsHelp}},
  }};
  return table;
}

std::string MenuCaption(int item) {
  std::string caption(MenuTable()[item - 1].caption);
  // Equal widths give the highlight bar the same length on each item. The longest captions have 34
  // characters; one beyond 35 would be cut off here. From column 3 the text ends at 37 and from
  // column 43 at 77, inside the boxes that end at 39 and 79.
  caption.resize(35, ' ');
  return caption;
}

void RunMenuItem(Context& ctx, int item) {
  const MenuEntry& entry = MenuTable()[item - 1];
  // The test runs at each Enter because its answer can change during a session: once the bi-weekly
  // item has set 26 payments a year, items 9, 10 and 14 are refused. The null check comes first,
  // as rows without a test leave the pointer null.
  if (entry.refused != nullptr && entry.refused(ctx.ws)) {
    ctx.screen.Bell();
  } else {
    entry.run(ctx, entry);
  }
}

// Does not consult the refusal test, so help opens for an item even while Enter on it only rings
// the bell.
void ShowMenuHelp(Screen& s, const Colors& c, int item) {
  ShowHelp(s, c, MenuTable()[item - 1].help);
}

}  // namespace quill
