#include "cli/commands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <functional>

#include "calculators/loan_figures.h"
#include "cli/arguments.h"
#include "cli/command_table.h"
#include "cli/cost_commands.h"
#include "cli/loan_engine.h"
#include "cli/schedule_chart.h"
#include "cli/schedule_reports.h"
#include "cli/window_figures.h"
#include "closing/closing_print.h"
#include "closing/closing_values.h"
#include "export/schedule_table.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/modification_rules.h"
#include "loanmath/rate_search.h"
#include "shell/configuration.h"

namespace quill::cli {

namespace {

Format FormatOf(const Arguments& args) {
  const std::string format = args.text("--format").value_or("text");
  if (format == "text") {
    return Format::Text;
  }
  if (format == "printer") {
    return Format::Printer;
  }
  if (format == "csv") {
    return Format::Csv;
  }
  if (format == "json") {
    return Format::Json;
  }
  throw args.Fault("--format", "unknown format '" + format + "' (text, printer, csv or json)");
}

// A figure too large to compute (a configuration value near the largest double times a
// percentage) has no digits to print: the answer does not exist rather than show 0.00 or #.
// `name` is the figure's name in the answer.
void RequireFinite(const std::string& name, const ReportValue& value) {
  quill::RequireFinite(ReportFields{{name, value}});
}

// A one-value answer in the format asked for.
std::string Answer(Format format, const ReportFields& inputs, const std::string& name,
                   const ReportValue& value) {
  RequireFinite(inputs);
  RequireFinite(name, value);
  switch (format) {
    case Format::Json:
      return JsonAnswer(inputs, name, value);
    case Format::Csv:
      return name + "\n" + PlainText(value) + "\n";
    default:
      return PlainText(value) + "\n";
  }
}

// The loan of the options, whose term may have up to `rowLimit` payments (0: any).
std::unique_ptr<Workspace> LoanWorkspace(const Arguments& args, int rowLimit) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, rowLimit);
  return ws;
}

std::string Payment(const Arguments& args, Format format) {
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  RequirePayments(args, ws->loan);
  const FixedLoan& loan = ws->loan;
  const double payment = *LoanPayment(loan.LoanAmount, loan.PeriodRate, TermPayments(loan));
  return Answer(format, LoanInputs(loan), "payment", ReportValue::Money(payment));
}

// Changes the loan only when the option was given, so the payment among the start values remains
// the default.
void ApplyPayment(const Arguments& args, FixedLoan& loan) {
  if (const std::optional<double> payment = args.amount("--payment")) {
    loan.RegularPayment = *payment;
  }
}

std::string Amount(const Arguments& args, Format format) {
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  ApplyPayment(args, ws->loan);
  RequirePayments(args, ws->loan);
  const FixedLoan& loan = ws->loan;
  const double amount = LoanAmountFor(loan.RegularPayment, loan.PeriodRate, TermPayments(loan));
  ReportFields inputs = LoanInputs(loan);
  inputs.erase(inputs.begin());
  inputs.emplace_back("payment", ReportValue::Money(loan.RegularPayment));
  return Answer(format, inputs, "amount", ReportValue::Money(amount));
}

std::string Count(const Arguments& args, Format format) {
  auto ws = LoanWorkspace(args, 0);  // the count replaces the term
  ApplyPayment(args, ws->loan);
  const ReportFields inputs = {{"amount", ReportValue::Money(ws->loan.LoanAmount)},
                               {"payment", ReportValue::Money(ws->loan.RegularPayment)},
                               {"rate", ReportValue::Rate(ws->loan.YearlyRate)},
                               {"per_year", ReportValue::Whole(ws->loan.PaymentsPerYear)}};
  // The window's count (the rows of the schedule with that payment), up to the command line's
  // row limit.
  FixedLoan& loan = ws->loan;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  const std::optional<int> count = NumberOfPayments(loan.LoanAmount, loan.RegularPayment,
                                                    loan.PeriodRate, kCommandLineScheduleRows);
  if (!count) {
    const bool paysOff =
        loan.RegularPayment > 0 &&
        !NeverPaysOff(loan.LoanAmount, std::max(loan.PeriodRate, 0.0), loan.RegularPayment);
    if (paysOff) {
      throw NoAnswer("quill count: more than " + ReasonCount(kCommandLineScheduleRows) +
                     " payments");
    }
    throw NoAnswer("quill count: no number of payments: the payment never pays off the loan");
  }
  return Answer(format, inputs, "count", ReportValue::Whole(*count));
}

std::string Balance(const Arguments& args, Format format) {
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  RequirePayments(args, ws->loan);
  const int count = TermPayments(ws->loan);
  const int after = args.whole("--after", 1, std::max(1, count)).value_or(1);
  if (count < 1) {
    throw args.Fault("--after", "the loan has no payments");
  }
  BuildPlainSchedule(*ws);
  if (ws->tables.Last.NeverPaysOff()) {
    // No row holds a balance, and the loan is never paid off: no balance of 0.00.
    throw NoAnswer("quill balance: the payment of " +
                   PlainText(ReportValue::Money(ws->loan.RegularPayment)) +
                   " never pays off the loan");
  }
  // Past the schedule's last row the loan is paid off.
  const double balance = after <= ws->tables.Last.size() ? ws->tables.Last[after].Balance : 0.0;
  ReportFields inputs = LoanInputs(ws->loan);
  inputs.emplace_back("after", ReportValue::Whole(after));
  return Answer(format, inputs, "balance", ReportValue::Money(balance));
}

// The payment, raised to the cent, that the loan has at `yearlyRate`.
double PaymentAtRate(const FixedLoan& loan, double yearlyRate) {
  return LoanPayment(loan.LoanAmount, PeriodRateFor(yearlyRate, loan.PaymentsPerYear),
                     loan.PaymentCount)
      .value_or(0.0);
}

std::string Rate(const Arguments& args, Format format) {
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  ApplyPayment(args, ws->loan);
  RequirePayments(args, ws->loan);
  const FixedLoan& loan = ws->loan;
  const std::optional<double> rate = RateForPayment(loan.LoanAmount, loan.RegularPayment,
                                                    loan.PaymentsPerYear, TermPayments(loan));
  if (!rate) {
    throw NoAnswer("quill rate: no rate up to 100 % makes a payment of " +
                   PlainText(ReportValue::Money(ws->loan.RegularPayment)) + " pay this loan");
  }
  ReportFields inputs = LoanInputs(ws->loan);
  inputs.erase(inputs.begin() + 1);
  inputs.emplace_back("payment", ReportValue::Money(ws->loan.RegularPayment));
  // The root is rounded to three decimals, so the payment at that rate may differ from the
  // one asked about by a few cents: JSON says which payment the rate gives.
  if (format == Format::Json) {
    return JsonAnswer(inputs,
                      {{"rate", ReportValue::Rate(*rate)},
                       {"payment_at_rate", ReportValue::Money(PaymentAtRate(ws->loan, *rate))}});
  }
  return Answer(format, inputs, "rate", ReportValue::Rate(*rate));
}

std::string ScheduleOutput(const Workspace& ws, const BuiltSchedule& built, Format format,
                           ReportFields inputs) {
  return TableOutput(ScheduleTable(ws, built.exported, std::move(inputs)), format,
                     [&] { return SchedulePrintout(ws, built, PrintoutForm(format)); });
}

// --yearly: one row a year, in the format asked for.
std::string YearlyOutput(const Workspace& ws, bool taxYears, Format format, ReportFields inputs,
                         const PmiTerms* pmi = nullptr) {
  const ReportTable table = YearlyTable(ws, taxYears, std::move(inputs), pmi);
  return TableOutput(table, format, [&] { return YearlyText(table); });
}

// --chart and --yearly each replace the rows, so they are not given together, and a chart is
// written in the format of its file's name rather than --format's.
void CheckScheduleForms(const Arguments& args) {
  if (args.has("--chart") && args.has("--yearly")) {
    throw args.Fault("--chart and --yearly: one at a time");
  }
  if (args.has("--chart") && args.has("--format")) {
    throw args.Fault("--chart", "takes its format from the file's name, not --format");
  }
}

// The plain schedule of the same loan, which a chart of a modified schedule shows beside it.
std::vector<ScheduleRow> PlainRowsFor(const Arguments& args) {
  const bool modified = args.has("--extra") || args.has("--set") || args.has("--increase") ||
                        args.has("--accelerate") || args.has("--biweekly") || args.has("--savings");
  if (!modified) {
    return {};
  }
  auto plain = LoanWorkspace(args, kCommandLineScheduleRows);
  BuildPlainSchedule(*plain);
  return ScheduleRowsOf(plain->tables.Last);
}

// A modification's option as its inputs show it: a flag as true, a repeatable N=AMOUNT as a
// list of {"payment": N, "amount": AMOUNT}, any other as its text.
ReportValue ModificationInput(const Arguments& args, const OptionSpec& option) {
  const std::string name(option.name);
  if (option.value.empty()) {
    return ReportValue::Flag(true);
  }
  if (!option.repeatable) {
    return ReportValue::Text(*args.text(name));
  }
  std::vector<ReportFields> items;
  for (const std::string& given : args.all(name)) {
    const std::vector<std::string> parts = SplitAt(given, '=');
    items.push_back({{"payment", ReportValue::Whole(std::stoll(parts.at(0)))},
                     {"amount", ReportValue::Money(*ParseDecimal(parts.at(1)))}});
  }
  return ReportValue::List(std::move(items));
}

std::string Schedule(const Arguments& args, Format format) {
  CheckScheduleForms(args);
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  ReportFields inputs = LoanInputs(ws->loan);
  const FixedLoan asked = ws->loan;  // a bi-weekly schedule leaves other payments a year
  // Built first: the values are read and checked there before the inputs list them.
  const BuiltSchedule built = BuildRequestedSchedule(args, *ws);
  for (const OptionSpec& option : ScheduleModificationOptions()) {
    if (args.has(std::string(option.name))) {
      inputs.emplace_back(std::string(option.name.substr(2)), ModificationInput(args, option));
    }
  }
  if (args.has("--chart")) {
    return WriteChart(args, ScheduleChart(args, *ws, asked, built, PlainRowsFor(args)));
  }
  if (args.has("--yearly")) {
    const std::optional<SchedulePmi> pmi = SchedulePmiOf(args, *ws);
    if (pmi) {
      inputs.emplace_back("pmi_rate", ReportValue::Rate(pmi->rate));
      inputs.emplace_back("price", ReportValue::Money(pmi->price));
    }
    return YearlyOutput(*ws, false, format, std::move(inputs), pmi ? &pmi->terms : nullptr);
  }
  if (std::optional<std::string> withPmi = ScheduleWithPmi(args, *ws, built, format, inputs)) {
    return *withPmi;
  }
  return ScheduleOutput(*ws, built, format, std::move(inputs));
}

std::string TaxYear(const Arguments& args, Format format) {
  CheckScheduleForms(args);
  auto ws = LoanWorkspace(args, kCommandLineScheduleRows);
  ReportFields inputs = LoanInputs(ws->loan);
  const BuiltSchedule built = BuildTaxYearSchedule(args, *ws);
  const Dates& d = ws->dates;
  inputs.emplace_back(
      "first_payment",
      ReportValue::Text(IsoDate({d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear})));
  if (args.has("--chart")) {
    return WriteChart(args, ScheduleChart(args, *ws, ws->loan, built, {}));
  }
  if (args.has("--yearly")) {
    return YearlyOutput(*ws, true, format, std::move(inputs));
  }
  if (format == Format::Json) {
    // Beside the payments, the totals of each tax year, as --yearly gives them.
    ReportTable table = ScheduleTable(*ws, built.exported, inputs);
    const ReportTable years = YearlyTable(*ws, true, {});
    table.sections.push_back({"tax_years", years.columns, years.rows});
    return TableText(table, TableForm::Json, Figures::Refused);
  }
  return ScheduleOutput(*ws, built, format, std::move(inputs));
}

// The worksheet's inputs, one option each, from its list of items: --price, --points, ... Their
// names and descriptions are made from the items once and kept for the run.
const std::vector<OptionSpec>& ClosingOptions() {
  static const struct Made {
    std::deque<std::string> texts;  // stay where they are as more are added
    std::vector<OptionSpec> options;
  } made = [] {
    Made m;
    for (const ClosingItem& item : kClosingItems) {
      if (item.option == nullptr) {
        continue;
      }
      const bool percent = item.kind == ItemKind::kPercent || item.kind == ItemKind::kFraction;
      std::string what = item.exportLabel != nullptr ? item.exportLabel : item.label;
      if (what == "Other") {  // the category says which
        what = std::string("Other ") +
               kClosingCategory[static_cast<std::size_t>(item.category)].heading;
      }
      const std::string& name = m.texts.emplace_back(std::string("--") + item.option);
      // The down payment is a percentage of the price, not of the loan.
      const std::string& description = m.texts.emplace_back(
          name == "--down-percent" ? "cash down payment (% of the price)"
                                   : what + (percent ? " (% of the loan)" : ""));
      m.options.push_back({name, percent ? "PERCENT" : "AMOUNT", description});
    }
    return m;
  }();
  return made.options;
}

// The worksheet's inputs that the start values derive the loan from: the price, the loans
// assumed and the down payment.
bool DerivesTheLoan(const ClosingItem& item) {
  return item.category == 1 && item.kind != ItemKind::kNewLoan;
}

// An item's value as its option gives it: a down payment from 0 to 100 % of the price, a
// percentage of the loan up to 1000 %, an amount up to 10^12.
std::optional<double> ClosingOptionValue(const Arguments& args, const ClosingItem& item) {
  const std::string name = std::string("--") + item.option;
  if (item.kind == ItemKind::kFraction) {
    const std::optional<double> down = args.amount(name);
    if (down && *down > 100) {
      throw args.Fault(name, "must be from 0 to 100");
    }
    return down ? std::optional(*down / 100) : std::nullopt;
  }
  return item.kind == ItemKind::kPercent ? args.percent(name) : args.amount(name);
}

// The options over the items, either those the loan is derived from (before the start values)
// or all the others.
void ApplyClosingItems(const Arguments& args, ClosingCosts& c, bool derivingTheLoan) {
  for (const ClosingItem& item : kClosingItems) {
    if (item.option != nullptr && item.value != nullptr &&
        DerivesTheLoan(item) == derivingTheLoan) {
      if (const std::optional<double> value = ClosingOptionValue(args, item)) {
        c.*item.value = *value;
      }
    }
  }
}

void ApplyClosingOptions(const Arguments& args, Workspace& ws) {
  ApplyClosingItems(args, ws.closing, true);
}

std::string Closing(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, ApplyClosingOptions);
  ClosingCosts& c = ws->closing;
  ApplyClosingItems(args, c, false);
  PrepareWorksheet(c, ws->loan.LoanAmount);
  // A new loan typed in the down-payment window: the down payment absorbs the difference, the
  // percentage stays, the loan's fees follow.
  if (const std::optional<double> loan = args.amount("--new-loan")) {
    ws->loan.LoanAmount = *loan;
    UpdateLoanFees(c, *loan);
    c.CategoryTotal[1] = c.PurchasePrice - c.AssumedLoanAmount - *loan;
  }
  for (int category = 2; category <= kClosingCategories; ++category) {
    SumCategory(c, category);
  }
  // Every value the worksheet used, under its option's name.
  ReportFields inputs;
  for (const ClosingItem& item : kClosingItems) {
    if (item.option == nullptr) {
      continue;
    }
    std::string name = item.option;
    std::replace(name.begin(), name.end(), '-', '_');
    const double value =
        ItemValue(item, c, ws->loan.LoanAmount) * (item.kind == ItemKind::kFraction ? 100 : 1);
    inputs.emplace_back(name, ReportValue::Money(value));
  }
  const ReportTable table = ClosingCostTable(*ws, CashAtClosing(ws->closing), inputs);
  TableText(table, TableForm::None, Figures::Refused);
  switch (format) {
    case Format::Csv:
      return ClosingCostCsv(table);
    case Format::Json:
      return Json(table);
    default:
      return PrintoutOutput(format, ClosingCostReport(*ws).bytes);
  }
}

// A ratio of the gross income, as a fraction: 0.28 is 28 %.
std::optional<double> Ratio(const Arguments& args, const std::string& name) {
  const std::optional<double> ratio = args.amount(name);
  if (ratio && *ratio > 1) {
    throw args.Fault(name, "must be a fraction from 0 to 1 (0.28 for 28 %)");
  }
  return ratio;
}

std::string Qualify(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, 0);  // the window sets a term without a row limit
  ws->arm.ArmInitialRate = args.percent("--arm-rate").value_or(ws->arm.ArmInitialRate);
  QualifyingValues& q = ws->qualifying;
  q.MonthlyGrossIncome = args.amount("--income").value_or(q.MonthlyGrossIncome);
  q.MonthlyDebtPayments = args.amount("--debts").value_or(q.MonthlyDebtPayments);
  q.YearlyPropertyTaxes = args.amount("--taxes").value_or(q.YearlyPropertyTaxes);
  q.YearlyHomeInsurance = args.amount("--insurance").value_or(q.YearlyHomeInsurance);
  q.HousingRatio = Ratio(args, "--housing-ratio").value_or(q.HousingRatio);
  q.DebtRatio = Ratio(args, "--debt-ratio").value_or(q.DebtRatio);
  const ReportFields inputs = {{"income", ReportValue::Money(q.MonthlyGrossIncome)},
                               {"debts", ReportValue::Money(q.MonthlyDebtPayments)},
                               {"taxes", ReportValue::Money(q.YearlyPropertyTaxes)},
                               {"insurance", ReportValue::Money(q.YearlyHomeInsurance)},
                               {"years", ReportValue::Whole(ws->loan.TermYears)},
                               {"per_year", ReportValue::Whole(ws->loan.PaymentsPerYear)},
                               {"rate", ReportValue::Rate(ws->loan.YearlyRate)},
                               {"arm_rate", ReportValue::Rate(ws->arm.ArmInitialRate)},
                               {"housing_ratio", ReportValue::Rate(q.HousingRatio)},
                               {"debt_ratio", ReportValue::Rate(q.DebtRatio)}};
  return Results(format, inputs, QualifyingFigures(*ws));
}

std::string Compare(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, kMaxScheduleRows);  // the window builds both schedules
  ws->closing.LoanDiscountPercent =
      args.percent("--points").value_or(ws->closing.LoanDiscountPercent);
  ComparisonValues& cmp = ws->comparison;
  cmp.Loan2Rate = args.percent("--rate2").value_or(cmp.Loan2Rate);
  cmp.Loan2Points = args.percent("--points2").value_or(cmp.Loan2Points);
  if (const std::optional<double> spread = args.amount("--spread-years")) {
    if (*spread <= 0) {
      throw args.Fault("--spread-years", "must be above 0");
    }
    cmp.PointsSpreadYears = *spread;
  }
  ReportFields inputs = LoanInputs(ws->loan);
  inputs.insert(inputs.begin() + 2,
                {"points", ReportValue::Money(ws->closing.LoanDiscountPercent)});
  inputs.insert(inputs.begin() + 3, {"rate2", ReportValue::Rate(cmp.Loan2Rate)});
  inputs.insert(inputs.begin() + 4, {"points2", ReportValue::Money(cmp.Loan2Points)});
  inputs.emplace_back("spread_years", ReportValue::Money(cmp.PointsSpreadYears));
  ReportFields results = ComparisonFigures(*ws);
  // A loan whose payment does not exceed its first interest has no total interest to compare.
  const FixedLoan& loan = ws->loan;
  const std::pair<double, double> offers[] = {{loan.YearlyRate, loan.RegularPayment},
                                              {cmp.Loan2Rate, cmp.Loan2Payment}};
  for (int n = 1; n <= 2; ++n) {
    const auto [rate, payment] = offers[n - 1];
    if (NeverPaysOff(loan.LoanAmount, PeriodRateFor(rate, loan.PaymentsPerYear), payment)) {
      throw NoAnswer("quill compare: loan " + std::to_string(n) + "'s payment of " +
                     PlainText(ReportValue::Money(payment)) + " never pays off the loan");
    }
  }
  const ReportFields costs = ComparisonCostFigures(*ws);
  results.insert(results.end(), costs.begin(), costs.end());
  return Results(format, inputs, results);
}

template <class T>
std::vector<T> Concat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The commands of this file, in the order --help lists them.
constexpr CommandDefinition kCoreCommands[] = {
    {"payment", "the periodic payment of a loan",
     [] {
       return With({kAmount, kRate, kYears, kPerYear});
     },
     Payment},
    {"amount", "the loan amount a payment repays",
     [] {
       return With({kPayment, kRate, kYears, kPerYear});
     },
     Amount},
    {"count", "the number of payments that pay off a loan",
     [] {
       return With({kAmount, kPayment, kRate, kPerYear});
     },
     Count},
    {"balance", "the balance after payment K as the schedule has it",
     [] {
       return With(
           {kAmount, kRate, kYears, {"--after", "K", "payment number (default 1)"}, kPerYear});
     },
     Balance},
    {"rate", "the yearly rate at which a payment repays a loan, rounded to 0.001",
     [] {
       return With({kAmount, kPayment, kYears, kPerYear});
     },
     Rate},
    {"schedule", "the amortization schedule, plain or with one modification",
     [] {
       return With(Concat(Concat({kAmount, kRate, kYears, kPerYear}, ScheduleModificationOptions()),
                          SchedulePmiOptions()),
                   {ChartOption(), YearlyOption()});
     },
     Schedule},
    {"tax-year", "the schedule with payment dates and the interest of each tax year",
     [] {
       return With({{"--first-payment", "YYYY-MM-DD", "date of the first payment (day 1 to 30)"},
                    kAmount,
                    kRate,
                    kYears,
                    kPerYear},
                   {ChartOption(), YearlyOption()});
     },
     TaxYear},
    {"closing", "the closing-cost worksheet", [] { return With(ClosingOptions()); }, Closing},
    {"qualify", "the mortgage qualifying analysis",
     [] {
       return With({{"--income", "AMOUNT", "monthly gross income"},
                    {"--debts", "AMOUNT", "monthly payments on current debts"},
                    {"--taxes", "AMOUNT", "yearly real estate taxes"},
                    {"--insurance", "AMOUNT", "yearly home owners insurance"},
                    kYears,
                    kPerYear,
                    {"--rate", "PERCENT", "fixed yearly rate"},
                    {"--arm-rate", "PERCENT", "adjustable loan's first yearly rate"},
                    {"--housing-ratio", "FRACTION", "share of income for housing (0.28)"},
                    {"--debt-ratio", "FRACTION", "share of income for all debts (0.36)"}});
     },
     Qualify},
    {"compare", "discount points against interest rates for two loans",
     [] {
       return With({kAmount,
                    kYears,
                    kPerYear,
                    {"--rate", "PERCENT", "loan 1 yearly rate"},
                    {"--points", "PERCENT", "loan 1 discount points"},
                    {"--rate2", "PERCENT", "loan 2 yearly rate"},
                    {"--points2", "PERCENT", "loan 2 discount points"},
                    {"--spread-years", "YEARS", "years the points are spread over"}});
     },
     Compare},
};

// Every command's definition: this file's, then those of the loan's costs.
const std::vector<const CommandDefinition*>& Definitions() {
  static const std::vector<const CommandDefinition*>& all = *[] {
    auto* list = new std::vector<const CommandDefinition*>;
    for (const CommandDefinition& d : kCoreCommands) {
      list->push_back(&d);
    }
    for (const CommandDefinition& d : CostCommands()) {
      list->push_back(&d);
    }
    return list;
  }();
  return all;
}

// The command of definition `index`, made the first time it is asked for and kept to the end
// of the run: exiting has nothing to take apart. A batch asks from several threads at once:
// the first to finish making it keeps its command, any other drops its own.
const Command& CommandAt(std::size_t index) {
  static std::vector<std::atomic<const Command*>>& made =
      *new std::vector<std::atomic<const Command*>>(Definitions().size());
  const Command* command = made[index].load(std::memory_order_acquire);
  if (command == nullptr) {
    const CommandDefinition& d = *Definitions()[index];
    const auto* mine =
        new Command{std::string(d.name), std::string(d.synopsis), d.options(), d.run};
    if (made[index].compare_exchange_strong(command, mine, std::memory_order_acq_rel)) {
      command = mine;
    } else {
      delete mine;
    }
  }
  return *command;
}

// Every command, in the order --help lists them.
const std::vector<const Command*>& Commands() {
  static const std::vector<const Command*>& commands = *[] {
    auto* all = new std::vector<const Command*>;
    for (std::size_t i = 0; i < Definitions().size(); ++i) {
      all->push_back(&CommandAt(i));
    }
    return all;
  }();
  return commands;
}

// The command named `name`; only that one is made.
const Command* Find(std::string_view name) {
  for (std::size_t i = 0; i < Definitions().size(); ++i) {
    if (Definitions()[i]->name == name) {
      return &CommandAt(i);
    }
  }
  return nullptr;
}

// The options of every subcommand, by name; gathered once (a batch asks for them every request)
// and kept to the end of the run.
const std::vector<std::string_view>& AllOptionNames() {
  static const std::vector<std::string_view>& names = *[] {
    auto* all = new std::vector<std::string_view>;
    for (const Command* command : Commands()) {
      for (const OptionSpec& option : command->options) {
        all->push_back(option.name);
      }
    }
    return all;
  }();
  return names;
}

// Options in a column of 30, their descriptions after it; a line that would pass 80 columns
// has its description on the next line, indented.
std::string CommandHelp(const Command& command) {
  constexpr std::size_t kColumn = 30, kScreen = 80;
  std::string out = "usage: quill " + command.name +
                    " [OPTIONS] (--name VALUE or --name=VALUE)\n  " + command.synopsis +
                    ".\n  Every option defaults to the start value of the configuration file.\n";
  for (const OptionSpec& option : command.options) {
    std::string left = "  " + std::string(option.name);
    if (!option.value.empty()) {
      left += " ";
      left += option.value;
    }
    left.resize(std::max<std::size_t>(left.size() + 1, kColumn), ' ');
    if (left.size() + option.description.size() > kScreen) {
      left = left.substr(0, left.find_last_not_of(' ') + 1) + "\n      ";
    }
    out += left;
    out += option.description;
    out += "\n";
  }
  return out;
}

// Letters added, dropped or changed to turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<OptionSpec> With(std::vector<OptionSpec> options,
                             const std::vector<OptionSpec>& forms) {
  options.reserve(options.size() + forms.size() + 2);
  options.insert(options.end(), forms.begin(), forms.end());
  options.push_back(kFormat);
  options.push_back(kConfig);
  return options;
}

// The order matters: Amount erases the first entry and Rate the second, each dropping the figure
// it is about to answer.
ReportFields LoanInputs(const FixedLoan& loan) {
  return {{"amount", ReportValue::Money(loan.LoanAmount)},
          {"rate", ReportValue::Rate(loan.YearlyRate)},
          {"years", ReportValue::Whole(loan.TermYears)},
          {"per_year", ReportValue::Whole(loan.PaymentsPerYear)}};
}

std::string Results(Format format, const ReportFields& inputs, const ReportFields& results) {
  RequireFinite(inputs);
  RequireFinite(results);
  std::string out = format == Format::Csv ? "result,value\n" : "";
  if (format == Format::Json) {
    return JsonResults(inputs, results);
  }
  for (const auto& [name, value] : results) {
    out += name + (format == Format::Csv ? "," : ": ") + PlainText(value) + "\n";
  }
  return out;
}

std::string TableOutput(const ReportTable& table, Format format,
                        const std::function<std::string()>& text) {
  switch (format) {
    case Format::Csv:
      return TableText(table, TableForm::Csv, Figures::Refused);
    case Format::Json:
      return TableText(table, TableForm::Json, Figures::Refused);
    default:
      TableText(table, TableForm::None, Figures::Refused);  // the figures the text stands for
      return text();
  }
}

std::string PrinterBytesAsText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      continue;
    }
    if (c == '\f') {
      text += text.empty() || text.back() == '\n' ? "\n" : "\n\n";
      continue;
    }
    text += c;
  }
  return text;
}

ReportForm PrintoutForm(Format format) {
  return format == Format::Printer ? ReportForm::Printer : ReportForm::Text;
}

std::string PrintoutOutput(Format format, const std::string& bytes) {
  return format == Format::Printer ? bytes : PrinterBytesAsText(bytes);
}

bool IsSubcommand(std::string_view word) { return Find(word) != nullptr; }

std::optional<std::string> NearestSubcommand(std::string_view word) {
  constexpr std::size_t kSlip = 2;
  std::optional<std::string> nearest;
  std::size_t best = kSlip + 1;
  for (const Command* command : Commands()) {
    const std::size_t distance = EditDistance(word, command->name);
    if (distance < best) {
      best = distance;
      nearest = command->name;
    }
  }
  return nearest;
}

std::optional<OptionShape> ShapeOfOption(std::string_view command, std::string_view option) {
  if (const Command* found = Find(command)) {
    for (const OptionSpec& spec : found->options) {
      if (spec.name == option) {
        return OptionShape{spec.value.empty(), spec.repeatable};
      }
    }
  }
  return std::nullopt;
}

bool IsAnyCommandsOption(std::string_view option) {
  for (const Command* command : Commands()) {
    for (const OptionSpec& spec : command->options) {
      if (spec.name == option) {
        return true;
      }
    }
  }
  return false;
}

std::string SubcommandSummary() {
  std::string out;
  for (const Command* command : Commands()) {
    std::string left = "  " + command->name;
    left.resize(14, ' ');
    out += left + command->synopsis + "\n";
  }
  return out;
}

CommandResult RunSubcommand(const std::vector<std::string>& args, ConfigurationTexts* texts) {
  const Command& command = *Find(args.at(0));
  try {
    Arguments parsed(command.name, std::span(args).subspan(1), command.options, AllOptionNames);
    parsed.ReadConfigurationFrom(texts);
    if (parsed.help()) {
      return {0, CommandHelp(command), ""};
    }
    const Format format = FormatOf(parsed);
    return {0, command.run(parsed, format), ""};
  } catch (const UsageError& error) {
    return {2, "", std::string(error.what()) + "\n"};
  } catch (const NoAnswer& error) {
    return {1, "", std::string(error.what()) + "\n"};
  } catch (const NotFiniteFigure& figure) {
    return {1, "",
            "quill " + command.name + ": " + figure.name + " is not a finite number (too large)\n"};
  } catch (const ChartWriteError& error) {
    return {1, "", std::string(error.what()) + "\n"};
  } catch (const ConfigError& error) {
    return {106, "", std::string(error.what()) + "\n"};
  }
}

}  // namespace quill::cli
