#include "cli/schedule_reports.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cli/loan_engine.h"
#include "loanmath/accelerated.h"
#include "loanmath/amortization.h"
#include "loanmath/biweekly.h"
#include "loanmath/modify.h"
#include "loanmath/savings.h"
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
  const ScheduleHeader header = MenuTable()[item - 1].header;
  return BuiltSchedule{Titles().at(item), header, PrintedScheduleExport(header)};
}

const char* const kModifications[] = {"--arm",        "--extra",    "--increase",
                                      "--accelerate", "--biweekly", "--savings"};

// The one modification given, or "" for the plain schedule.
std::string ChosenModification(const Arguments& args) {
  std::string chosen;
  for (const char* name : kModifications) {
    if (!args.has(name)) {
      continue;
    }
    if (!chosen.empty()) {
      throw args.Fault(chosen + " and " + name + ": one modification at a time");
    }
    chosen = name;
  }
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
  if (numbers.size() != count) {
    throw args.Fault(name, "'" + *args.text(name) + "' is not " + shape);
  }
  return numbers;
}

BuiltSchedule AdjustableRate(const Arguments& args, Workspace& ws) {
  const std::vector<double> arm = NumberList(args, "--arm", 3, "INITIAL,INCREASE,CAP");
  if (ws.loan.TermYears < 1 || ws.loan.TermYears > kMaxTermYears) {
    throw args.Fault("--arm", "the adjustable-rate schedule needs a term of 1 to 85 years");
  }
  ws.arm.ArmInitialRate = arm[0];
  ws.arm.ArmMaxIncrease = arm[1];
  ws.arm.ArmRateCap = arm[2];
  ws.tables.Last = BuildArmSchedule(ws.arm, ws.loan.PaymentsPerYear, ws.loan.TermYears);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  return PrintedAs(kArmItem);
}

// The payments raised as the modify screen raises them, page by page from the first.
BuiltSchedule ExtraPayments(const Arguments& args, Workspace& ws) {
  const int rows = ws.tables.Last.size();
  std::vector<std::pair<int, double>> raises;
  for (const std::string& given : args.all("--extra")) {
    const std::vector<std::string> parts = SplitAt(given, '=');
    const std::optional<double> number = parts.size() == 2 ? ParseDecimal(parts[0]) : std::nullopt;
    const std::optional<double> amount = parts.size() == 2 ? ParseDecimal(parts[1]) : std::nullopt;
    if (!number || !amount || *number != std::trunc(*number)) {
      throw args.Fault("--extra", "'" + given + "' is not N=AMOUNT");
    }
    if (*number < 1 || *number > rows) {
      throw args.Fault("--extra", "payment " + parts[0] +
                                      " is not a payment of the schedule (1 to " +
                                      std::to_string(rows) + ")");
    }
    if (*amount < 0) {
      throw args.Fault("--extra", "must not be negative");
    }
    raises.emplace_back(static_cast<int>(*number), *amount);
  }
  std::stable_sort(raises.begin(), raises.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const double interestAtEntry = ws.tables.Last.TotalInterest();
  ws.tables.Last.CompareWith(interestAtEntry);
  for (const auto& [number, amount] : raises) {
    RaisePayment(ws.tables.Last, number, amount, interestAtEntry);
  }
  return PrintedAs(kModifyItem);
}

BuiltSchedule IncreasedPayments(const Arguments& args, Workspace& ws) {
  const double payment = ws.tables.Last.Loan().Payment;
  const double increased = *args.amount("--increase");
  if (!(increased > payment)) {
    throw args.Fault("--increase",
                     "must be above the payment of " + PlainText(ReportValue::Money(payment)));
  }
  const int count = ws.tables.Last.size();
  const int first = args.whole("--from", 1, std::max(1, count - 1)).value_or(1);
  const int last = args.whole("--to", 1, std::max(1, count)).value_or(count);
  if (count < 2 && args.has("--from")) {
    throw args.Fault("--from", "the schedule has no payment before its last");
  }
  if (last < first) {
    throw args.Fault("--to", "must not be below --from");
  }
  const double interestAtEntry = ws.tables.Last.TotalInterest();
  ws.tables.Last = BuildIncreasedSchedule(ws.tables.Last, increased, first, last, interestAtEntry);
  return PrintedAs(kIncreasedItem);
}

BuiltSchedule Accelerated(const Arguments& args, Workspace& ws) {
  const int limit = AcceleratedYearsLimit(ws.tables.Last);
  if (limit < 2) {
    throw args.Fault("--accelerate", "the schedule is too short to remove a year from");
  }
  const int years = *args.whole("--accelerate", 1, limit - 1);
  ws.tables.Last = BuildAcceleratedSchedule(ws.tables.Last, years);
  return PrintedAs(kAcceleratedItem);
}

BuiltSchedule Biweekly(const Arguments& args, Workspace& ws) {
  if (ws.loan.PaymentsPerYear != 12) {
    throw args.Fault("--biweekly", "needs 12 payments a year");
  }
  ws.tables.Last = BuildBiweeklySchedule(ws.tables.Last);
  return PrintedAs(kBiweeklyItem);
}

BuiltSchedule Savings(const Arguments& args, Workspace& ws) {
  const std::vector<double> savings = NumberList(args, "--savings", 2, "DEPOSIT,RATE");
  ws.savings.MonthlySavings = savings[0];
  ws.savings.SavingsRate = savings[1];
  ws.tables.Last = BuildSavingsSchedule(ws.tables.Last, ws.savings, ws.loan.LoanAmount);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.savings.SavingsPeriodRate = ws.tables.Last.SavingsPeriodRate();
  ws.savings.SavingsInterest = ws.tables.Last.SavingsInterest();
  return BuiltSchedule{Titles().at(kSavingsItem), {}, kSavingsExport};
}

// "YYYY-MM-DD" by the date window's rules (IsPaymentYear, IsPaymentMonth, IsPaymentDay).
PaymentDate FirstPaymentDate(const Arguments& args, const Dates& dates) {
  const std::optional<std::string> given = args.text("--first-payment");
  if (!given) {
    return {dates.FirstPaymentMonth, dates.FirstPaymentDay, dates.FirstPaymentYear};
  }
  const std::vector<std::string> parts = SplitAt(*given, '-');
  std::vector<int> numbers;
  for (const std::string& part : parts) {
    const bool digits = !part.empty() && std::all_of(part.begin(), part.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || part.size() > 4) {
      break;
    }
    numbers.push_back(std::stoi(part));
  }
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
  return {numbers[1], numbers[2], numbers[0]};
}

}  // namespace

std::vector<OptionSpec> ScheduleModificationOptions() {
  return {
      {"--arm", "INITIAL,INCREASE,CAP", "adjustable rate: first-year rate, yearly rise, cap (%)"},
      {"--extra", "N=AMOUNT", "raise payment N to AMOUNT (repeatable)", true},
      {"--increase", "AMOUNT", "pay AMOUNT instead of the payment from --from to --to"},
      {"--from", "N", "first increased payment (default 1)"},
      {"--to", "N", "last increased payment (default the last)"},
      {"--accelerate", "YEARS", "remove YEARS from the term with accelerated payments"},
      {"--biweekly", "", "half the payment every two weeks (12 payments a year only)"},
      {"--savings", "DEPOSIT,RATE", "pay DEPOSIT into savings at RATE % and pay off from them"},
  };
}

BuiltSchedule BuildRequestedSchedule(const Arguments& args, Workspace& ws) {
  const std::string modification = ChosenModification(args);
  if (modification == "--arm") {
    return AdjustableRate(args, ws);
  }
  RequirePayments(args, ws.loan);
  BuildPlainSchedule(ws);
  if (modification == "--extra") {
    return ExtraPayments(args, ws);
  }
  if (modification == "--increase") {
    return IncreasedPayments(args, ws);
  }
  if (modification == "--accelerate") {
    return Accelerated(args, ws);
  }
  if (modification == "--biweekly") {
    return Biweekly(args, ws);
  }
  if (modification == "--savings") {
    return Savings(args, ws);
  }
  return PrintedAs(kPlainItem);
}

BuiltSchedule BuildTaxYearSchedule(const Arguments& args, Workspace& ws) {
  const PaymentDate first = FirstPaymentDate(args, ws.dates);
  RequirePayments(args, ws.loan);
  BuildPlainSchedule(ws);
  Dates& d = ws.dates;
  d.FirstPaymentMonth = first.Month;
  d.FirstPaymentDay = first.Day;
  d.FirstPaymentYear = first.Year;
  d.DaysInMonth[2] = FebruaryDays(first.Year);
  d.PaymentIndex = FirstFullTaxYear(first, ws.loan.PaymentsPerYear).PaymentIndex;
  return BuiltSchedule{Titles().at(kTaxYearItem), {}, kTaxYearExport};
}

std::string SchedulePrintout(const Workspace& ws, const BuiltSchedule& built) {
  switch (built.exported.extra) {
    case ExtraColumns::Savings:
      return SavingsReport(ws, built.title).bytes;
    case ExtraColumns::TaxYear:
      return TaxYearReport(ws, built.title).report.bytes;
    default:
      return ScheduleReport(ws, built.header, built.title).bytes;
  }
}

}  // namespace quill::cli
