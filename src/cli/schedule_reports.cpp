/*
 * Turns the options of a schedule command into a ScheduleRequest, builds it into the workspace and
 * returns the title, page headers and export columns that go with the result. Options are read and
 * checked first, so a usage error or a refused build throws before the workspace changes. After a
 * successful build the schedule sits in ws.tables.Last, and the loan, arm, savings or date fields
 * are set to match it. SchedulePrintout takes its figures from that same workspace, so it has to
 * run after a build and before another one replaces the table.
 */
#include "cli/schedule_reports.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cli/loan_engine.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/schedule_request.h"
#include "loanmath/taxyear.h"
#include "schedules/modified_schedule.h"
#include "schedules/savings_payoff.h"
#include "schedules/schedule_print.h"
#include "schedules/schedule_titles.h"
#include "schedules/tax_year.h"
#include "shell/menu_items.h"

namespace quill::cli {

namespace {

// The menu items of the schedule screens and the titles they print under.
constexpr int kPlainItem = 8, kArmItem = 10, kTaxYearItem = 11, kAcceleratedItem = 12,
              kModifyItem = 13, kBiweeklyItem = 14, kIncreasedItem = 15, kSavingsItem = 16;

// Built on the first call and kept. Callers look titles up with at(), which throws for an item not
// listed here, so a new screen constant needs its entry as well.
const std::map<int, std::string>& Titles() {
  static const std::map<int, std::string> titles{
      {kPlainItem, kAmortizationTitle},   {kArmItem, kArmAmortizationTitle},
      {kTaxYearItem, kAmortizationTitle}, {kAcceleratedItem, kAcceleratedTitle},
      {kModifyItem, kModifiedTitle},      {kBiweeklyItem, kBiweeklyTitle},
      {kIncreasedItem, kIncreasedTitle},  {kSavingsItem, kSavingsTitle}};
  return titles;
}

// Printed with the page headers of menu item `item` and exported as those headers show it.
BuiltSchedule PrintedAs(int item) {
  // Menu items count from 1 and the table from 0: item 8 reads entry 7.
  const ScheduleHeader header = MenuTable()[item - 1].header;
  return BuiltSchedule{Titles().at(item), header, PrintedScheduleExport(header)};
}

// The options that each ask for one modification; --extra and --set both change payments.
const char* const kModifications[] = {"--arm",        "--extra",    "--set",    "--increase",
                                      "--accelerate", "--biweekly", "--savings"};

// False for "", so while nothing has been chosen yet no option is skipped as a second payment
// change.
bool ChangesPayments(const std::string& name) { return name == "--extra" || name == "--set"; }

// The one modification given, or "" for the plain schedule.
std::string ChosenModification(const Arguments& args) {
  std::string chosen;
  for (const char* name : kModifications) {
    // Skips options not given, and --set when --extra is already chosen: the two together leave
    // "--extra" as the name for both. --extra with --biweekly gets past this test and is refused
    // below.
    if (!args.has(name) || (ChangesPayments(chosen) && ChangesPayments(name))) {
      continue;
    }
    if (!chosen.empty()) {
      throw args.Fault(chosen + " and " + name + ": one modification at a time");
    }
    chosen = name;
  }
  // Runs after the loop because it needs the final choice; --from on a plain schedule is refused
  // too, as chosen is then "".
  for (const char* range : {"--from", "--to"}) {
    if (args.has(range) && chosen != "--increase") {
      throw args.Fault(range, "only with --increase");
    }
  }
  return chosen;
}

// "A,B,C" as `count` numbers, none negative.
std::vector<double> NumberList(const Arguments& args, const std::string& name, std::size_t count,
                               const std::string& shape) {
  // The text is dereferenced unchecked, so callers must know that the option was given.
  const std::vector<std::string> parts = SplitAt(*args.text(name), ',');
  std::vector<double> numbers;
  for (const std::string& part : parts) {
    const std::optional<double> value = ParseDecimal(part);
    if (!value) {
      throw args.Fault(name, "'" + *args.text(name) + "' is not " + shape);
    }
    if (*value < 0) {
      throw args.Fault(name, "must not be negative");
    }
    numbers.push_back(*value);
  }
  // The count is compared last, so a negative number is reported as such even in a list of the
  // wrong length. Callers index the result without checking and rely on this test.
  if (numbers.size() != count) {
    throw args.Fault(name, "'" + *args.text(name) + "' is not " + shape);
  }
  return numbers;
}

// A payment number of a modification: the rules of the build say which numbers the schedule
// has, so any whole number from 0 is read here.
constexpr int kLargestNumber = 1000000;

// Every N=AMOUNT of --set, then of --extra, in the order given.
std::vector<PaymentChange> PaymentChanges(const Arguments& args) {
  // The order of this list matters after the build: a refusal gives the index of the change it
  // objects to, and RefusedOption looks that index up here to tell --set from --extra.
  std::vector<PaymentChange> changes;
  for (const char* name : {"--set", "--extra"}) {
    const auto kind =
        std::string(name) == "--set" ? PaymentChange::Kind::Set : PaymentChange::Kind::Add;
    for (const std::string& given : args.all(name)) {
      const std::vector<std::string> parts = SplitAt(given, '=');
      const std::optional<double> number =
          parts.size() == 2 ? ParseDecimal(parts[0]) : std::nullopt;
      const std::optional<double> amount =
          parts.size() == 2 ? ParseDecimal(parts[1]) : std::nullopt;
      // The range is tested before the cast to int below, which would be undefined for a number
      // too large for an int. 12.5 fails because trunc gives 12; 1000000 is still accepted.
      if (!number || !amount || *number != std::trunc(*number) || *number < 0 ||
          *number > kLargestNumber) {
        throw args.Fault(name, "'" + given + "' is not N=AMOUNT");
      }
      if (*amount < 0) {
        throw args.Fault(name, "must not be negative");
      }
      changes.push_back({kind, static_cast<int>(*number), *amount});
    }
  }
  return changes;
}

// Maps the chosen option to one alternative of the variant; "" falls through to NoModification.
// Values taken with * rely on ChosenModification having seen the option.
Modification RequestedModification(const Arguments& args, const std::string& chosen) {
  if (chosen == "--arm") {
    const std::vector<double> arm = NumberList(args, "--arm", 3, "INITIAL,INCREASE,CAP");
    return ArmModification{arm[0], arm[1], arm[2]};
  }
  if (ChangesPayments(chosen)) {
    return ChangedPayments{PaymentChanges(args)};
  }
  if (chosen == "--increase") {
    // --from and --to are passed on without *, unlike the amount, because --increase may be given
    // without them.
    return IncreasedPayments{*args.amount("--increase"), args.whole("--from", 0, kLargestNumber),
                             args.whole("--to", 0, kLargestNumber)};
  }
  if (chosen == "--accelerate") {
    return AcceleratedPayments{*args.whole("--accelerate", 0, kLargestNumber)};
  }
  if (chosen == "--biweekly") {
    return BiweeklyPayments{};
  }
  if (chosen == "--savings") {
    const std::vector<double> savings = NumberList(args, "--savings", 2, "DEPOSIT,RATE");
    return SavingsPayoff{savings[0], savings[1]};
  }
  return NoModification{};
}

// Copies the loan's terms before the build, since applying the built schedule to the current loan
// can change them. The request therefore keeps the figures as asked.
ScheduleRequest ScheduleRequestOf(const Arguments& args, const FixedLoan& loan,
                                  const std::string& chosen) {
  ScheduleRequest request;
  request.amount = loan.LoanAmount;
  request.yearlyRate = loan.YearlyRate;
  request.termYears = loan.TermYears;
  request.paymentsPerYear = loan.PaymentsPerYear;
  request.modification = RequestedModification(args, chosen);
  request.rowLimit = kCommandLineScheduleRows;
  return request;
}

// The option a refusal names, or "" for a schedule that does not exist.
std::string RefusedOption(const BuildRefusal& refusal, const std::string& chosen,
                          const Modification& modification) {
  // Refusals of the term or of a range end name an option of their own, whatever modification was
  // chosen. The remaining inputs belong to the modification itself and are settled after the
  // switch.
  switch (refusal.input) {
    case RefusedInput::Term:
      return "--years";
    case RefusedInput::IncreasedFirst:
      return "--from";
    case RefusedInput::IncreasedLast:
      return "--to";
    case RefusedInput::Schedule:
      return "";
    default:
      break;
  }
  // --extra and --set share one modification, so the option is found from the kind of the refused
  // change and not from chosen, which holds one name for both.
  if (const auto* changed = std::get_if<ChangedPayments>(&modification)) {
    return changed->changes.at(refusal.change).kind == PaymentChange::Kind::Set ? "--set"
                                                                                : "--extra";
  }
  // For the plain schedule this is "", which BuildOrRefuse reports as NoAnswer, just like a
  // schedule that does not exist.
  return chosen;
}

// Builds `request` into the workspace as the screens leave it after their build; a refused
// value is a UsageError naming its option, a schedule that does not exist a NoAnswer.
void BuildOrRefuse(const Arguments& args, const ScheduleRequest& request, const std::string& chosen,
                   Workspace& ws) {
  // Both refusals throw before the first write to ws, so a failed build leaves the previous
  // schedule and loan in place.
  BuildResult built = Build(request);
  if (built.refused) {
    const std::string option = RefusedOption(*built.refused, chosen, request.modification);
    if (option.empty()) {
      throw NoAnswer("quill " + args.command() + ": " + built.refused->reason);
    }
    throw args.Fault(option, built.refused->reason);
  }
  ws.tables.Last = std::move(built.schedule);
  const Schedule& s = ws.tables.Last;
  ApplyToCurrentLoan(s, ws.loan);
  ws.tables.ScheduleBuilt = true;
  // The adjustable-rate schedule stores its inputs in ws.arm and returns early, so the fixed-rate
  // payment below is not computed for it.
  if (const auto* arm = std::get_if<ArmModification>(&request.modification)) {
    ws.arm.ArmLoanAmount = request.amount;
    ws.arm.ArmInitialRate = arm->initialRate;
    ws.arm.ArmMaxIncrease = arm->maxIncrease;
    ws.arm.ArmRateCap = arm->rateCap;
    return;
  }
  // Worked out from the request and not from ws.loan, which ApplyToCurrentLoan may just have
  // changed. 30 years at 12 payments a year gives 360 periods; where LoanPayment has no answer the
  // payment becomes 0.
  ws.loan.RegularPayment =
      LoanPayment(request.amount, PeriodRateFor(request.yearlyRate, request.paymentsPerYear),
                  request.termYears * request.paymentsPerYear)
          .value_or(0);
  // The deposit and yearly rate come from the request, the period rate and interest from the
  // finished schedule.
  if (const auto* savings = std::get_if<SavingsPayoff>(&request.modification)) {
    ws.savings.MonthlySavings = savings->deposit;
    ws.savings.SavingsRate = savings->yearlyRate;
    ws.savings.SavingsPeriodRate = s.SavingsPeriodRate();
    ws.savings.SavingsInterest = s.SavingsInterest();
  }
}

// The menu item whose screen the modification stands for.
int ScreenOf(const Modification& modification) {
  // Indexed by the variant's position, so the order must follow the alternatives of Modification:
  // index 0 gives kPlainItem, index 2 kModifyItem. An alternative added there without an entry
  // here would read the wrong item or past the end.
  constexpr int kItems[] = {kPlainItem,       kArmItem,      kModifyItem, kIncreasedItem,
                            kAcceleratedItem, kBiweeklyItem, kSavingsItem};
  return kItems[modification.index()];
}

// "YYYY-MM-DD" by the date window's rules (IsPaymentYear, IsPaymentMonth, IsPaymentDay), on a
// day that exists.
PaymentDate FirstPaymentDate(const Arguments& args, const Dates& dates) {
  // Without the option the workspace's own date is returned as it stands, with none of the checks
  // below.
  const std::optional<std::string> given = args.text("--first-payment");
  if (!given) {
    return {dates.FirstPaymentMonth, dates.FirstPaymentDay, dates.FirstPaymentYear};
  }
  const std::vector<std::string> parts = SplitAt(*given, '-');
  std::vector<int> numbers;
  for (const std::string& part : parts) {
    // Digits only and at most four of them, so std::stoi can neither throw nor overflow. Leading
    // zeros are not required: 2024-3-5 reads like 2024-03-05.
    const bool digits = !part.empty() && std::all_of(part.begin(), part.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || part.size() > 4) {
      break;
    }
    numbers.push_back(std::stoi(part));
  }
  // A bad part ends the loop early and leaves fewer than three numbers. The parts are counted too,
  // because 2024-01-15-x yields three good numbers before its fourth part stops the loop.
  if (numbers.size() != 3 || parts.size() != 3) {
    throw args.Fault("--first-payment", "'" + *given + "' is not a date YYYY-MM-DD");
  }
  if (!IsPaymentYear(numbers[0])) {
    throw args.Fault("--first-payment", "the year must be from 1901 to 9999");
  }
  if (!IsPaymentMonth(numbers[1])) {
    throw args.Fault("--first-payment", "the month must be from 1 to 12");
  }
  if (!IsPaymentDay(numbers[2])) {
    throw args.Fault("--first-payment", "the day must be from 1 to 30");
  }
  // Only February is shorter than the 30 days the date window takes.
  if (const int days = CalendarDaysInMonth(numbers[1], numbers[0]); numbers[2] > days) {
    throw args.Fault("--first-payment", "the day must be from 1 to " + std::to_string(days) +
                                            " in February " + std::to_string(numbers[0]));
  }
  // Reorders year, month, day into month, day, year: 2024-03-15 becomes {3, 15, 2024}.
  return {numbers[1], numbers[2], numbers[0]};
}

}  // namespace

// The names must match the literals in kModifications and RequestedModification. The trailing true
// belongs to the two repeatable options, whose values PaymentChanges reads with args.all.
std::vector<OptionSpec> ScheduleModificationOptions() {
  return {
      {"--arm", "INITIAL,INCREASE,CAP", "adjustable rate: first-year rate, yearly rise, cap (%)"},
      {"--extra", "N=AMOUNT", "add AMOUNT to payment N (repeatable)", true},
      {"--set", "N=AMOUNT", "make AMOUNT payment N's new amount (repeatable)", true},
      {"--increase", "AMOUNT", "AMOUNT is the new payment from --from to --to"},
      {"--from", "N", "first increased payment (default 1)"},
      {"--to", "N", "last increased payment (default the last)"},
      {"--accelerate", "YEARS", "remove YEARS from the term with accelerated payments"},
      {"--biweekly", "", "half the payment every two weeks (12 payments a year only)"},
      {"--savings", "DEPOSIT,RATE", "pay DEPOSIT into savings at RATE % and pay off from them"},
  };
}

BuiltSchedule BuildRequestedSchedule(const Arguments& args, Workspace& ws) {
  const std::string chosen = ChosenModification(args);
  const ScheduleRequest request = ScheduleRequestOf(args, ws.loan, chosen);
  BuildOrRefuse(args, request, chosen, ws);
  const int item = ScreenOf(request.modification);
  // The savings printout takes just the workspace and the title, so no page header is looked up
  // for it.
  if (item == kSavingsItem) {
    return BuiltSchedule{Titles().at(kSavingsItem), {}, kSavingsExport};
  }
  return PrintedAs(item);
}

// The date is parsed before the build and stored after it, so neither a bad date nor a refused
// loan leaves the workspace with half of the new input.
BuiltSchedule BuildTaxYearSchedule(const Arguments& args, Workspace& ws) {
  const PaymentDate first = FirstPaymentDate(args, ws.dates);
  BuildOrRefuse(args, ScheduleRequestOf(args, ws.loan, ""), "", ws);
  Dates& d = ws.dates;
  d.FirstPaymentMonth = first.Month;
  d.FirstPaymentDay = first.Day;
  d.FirstPaymentYear = first.Year;
  // Needs the new date and the loan's payments per year as the build left them.
  d.PaymentIndex = FirstFullTaxYear(first, ws.loan.PaymentsPerYear).PaymentIndex;
  return BuiltSchedule{Titles().at(kTaxYearItem), {}, kTaxYearExport};
}

// The extra columns of the export choose the report; the page header matters just in the default
// case.
std::string SchedulePrintout(const Workspace& ws, const BuiltSchedule& built, ReportForm form) {
  switch (built.exported.extra) {
    case ExtraColumns::Savings:
      return SavingsReport(ws, built.title, form).bytes;
    case ExtraColumns::TaxYear:
      return TaxYearReport(ws, built.title, form).bytes;
    default:
      return ScheduleReport(ws, built.header, built.title, form).bytes;
  }
}

}  // namespace quill::cli
