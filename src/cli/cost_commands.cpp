/*
 * Answers three loan cost questions (`apr`, `costs`, `afford`) and supplies the same kind of
 * figures to the comparison and schedule output. The three handlers follow one path: start a
 * workspace, lay the options over its values, refuse input that has no answer, compute with the
 * engine, then hand the inputs used and the results to `Results`. The workspace is the shared
 * state, so options must be written into it before a calculation reads it. The schedule helpers at
 * the end instead take a workspace whose schedule has already been built.
 */
#include "cli/cost_commands.h"

#include "calculators/loan_cost_figures.h"
#include "cli/loan_engine.h"
#include "export/schedule_table.h"
#include "loanmath/formulas.h"
#include "loanmath/limits.h"
#include "loanmath/loan_costs.h"

namespace quill::cli {

namespace {

// Option word, value placeholder and help text. The handlers look values up by the same literal
// word, so a changed spelling here has to be changed in their `args.amount` calls too.
constexpr OptionSpec kPoints{"--points", "PERCENT", "loan discount in percent of the loan"};
constexpr OptionSpec kFees{"--fees", "AMOUNT", "other prepaid finance charges"};
constexpr OptionSpec kTaxes{"--taxes", "AMOUNT", "yearly real estate taxes"};
constexpr OptionSpec kInsurance{"--insurance", "AMOUNT", "yearly home owners insurance"};
constexpr OptionSpec kPmiRate{"--pmi-rate", "PERCENT", "yearly mortgage insurance, % of the loan"};
constexpr OptionSpec kPrice{"--price", "AMOUNT", "purchase price"};
constexpr OptionSpec kHoa{"--hoa", "AMOUNT", "monthly association fee"};
// One option carries all three numbers, joined by commas; `Apr` echoes that text unchanged among
// its inputs.
constexpr OptionSpec kArm{"--arm", "INITIAL,INCREASE,CAP",
                          "adjustable rate: first-year rate, yearly rise, cap (%)"};

// A missing rate becomes the text "none", so the field stays in the output and is not mistaken for
// a rate of 0.
ReportValue RateOrNone(const std::optional<double>& rate) {
  return rate ? ReportValue::Rate(*rate) : ReportValue::Text("none");
}

// The caller picks the word for a missing payment number: "none" for the PMI fields, "never" for a
// break-even that is not reached.
ReportValue PaymentOrNone(const std::optional<int>& n, const char* none) {
  return n ? ReportValue::Whole(*n) : ReportValue::Text(none);
}

ReportFields DisclosureFields(const Disclosure& d) {
  return {{"amount_financed", ReportValue::Money(d.amountFinanced)},
          {"finance_charge", ReportValue::Money(d.financeCharge)},
          {"total_of_payments", ReportValue::Money(d.totalOfPayments)},
          {"apr", RateOrNone(d.apr)}};
}

// Keeps the order of both lists, which is the order the fields are reported in. `to` and `more`
// must be different lists, since a vector cannot insert a range of its own elements.
void Append(ReportFields& to, const ReportFields& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Shared by `costs` and `afford`, so both report a payment under the same field names. The total
// is the engine's own figure and is not summed again here.
ReportFields PaymentFields(const FullPayment& p) {
  return {{"principal_interest", ReportValue::Money(p.principalInterest)},
          {"taxes", ReportValue::Money(p.taxes)},
          {"insurance", ReportValue::Money(p.insurance)},
          {"pmi", ReportValue::Money(p.pmi)},
          {"association_fee", ReportValue::Money(p.associationFee)},
          {"total_payment", ReportValue::Money(p.total)}};
}

// The loan discount and other prepaid charges: --points and --fees over the worksheet's.
struct PrepaidCharges {
  // A percentage, not money: 2 means 2 % of the loan, and `PointsCost` turns it into an amount
  // once the loan is known.
  double points = 0;  // percent of the loan
  double fees = 0;
};

// The two options fall back separately, so `--points 1` alone keeps the worksheet's other charges.
// An option given as 0 still counts as given and overrides the worksheet.
PrepaidCharges PrepaidOptions(const Arguments& args, const Workspace& ws) {
  return {args.amount("--points").value_or(ws.closing.LoanDiscountPercent),
          args.amount("--fees").value_or(OtherPrepaidCharges(ws.closing))};
}

// Works from the payments of a built schedule rather than from the loan values, which lets the
// fixed and the adjustable-rate loan share one calculation.
std::string Apr(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, kCommandLineScheduleRows);
  const PrepaidCharges charges = PrepaidOptions(args, *ws);
  BuildRequestedSchedule(args, *ws);  // the plain schedule, or the adjustable-rate one
  // Valid only after the build above has filled `tables.Last`. The principal is read from the
  // schedule, so it belongs to the very payments being disclosed.
  const Schedule& t = ws->tables.Last;
  const double principal = t.Loan().Principal;
  const double prepaid = PointsCost(charges.points, principal) + charges.fees;
  // Charges equal to the loan are refused too, as nothing would be left to finance: on a loan of
  // 1,000, charges of 999.99 pass and 1,000 do not. The negated form also catches a NaN.
  if (!(prepaid < principal)) {
    throw NoAnswer("quill apr: no amount is financed: the prepaid finance charges of " +
                   PlainText(ReportValue::Money(prepaid)) + " are not below the loan");
  }
  const Disclosure d = Disclose(SchedulePayments(t), t.Loan().PaymentsPerYear, principal, prepaid);
  ReportFields inputs = LoanInputs(ws->loan);
  // Relies on `LoanInputs` listing the amount first and the rate second; the erase below depends
  // on the same order. The schedule's principal is echoed because it is the one computed with.
  inputs[0].second = ReportValue::Money(principal);
  if (const std::optional<std::string> arm = args.text("--arm")) {
    inputs.erase(inputs.begin() + 1);  // the adjustable rates replace the rate
    inputs.emplace_back("arm", ReportValue::Text(*arm));
  }
  inputs.emplace_back("points", ReportValue::Money(charges.points));
  inputs.emplace_back("fees", ReportValue::Money(charges.fees));
  return Results(format, inputs, DisclosureFields(d));
}

// `LoanCosts` takes its figures from the workspace, so the options are stored there first; only
// the price is passed separately. The echoed inputs are then read back from the same places, so
// they show the values used, whether they came from an option or from the start values.
std::string Costs(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, kCommandLineScheduleRows);
  RequirePayments(args, ws->loan);
  const PrepaidCharges charges = PrepaidOptions(args, *ws);
  ws->closing.LoanDiscountPercent = charges.points;
  // Both kinds of charge are merged into one amount here. With 2 points on a loan of 100,000 and
  // fees of 500, that is 2,000 + 500 = 2,500.
  ws->costs.PrepaidFinanceCharges = PointsCost(charges.points, ws->loan.LoanAmount) + charges.fees;
  QualifyingValues& q = ws->qualifying;
  q.YearlyPropertyTaxes = args.amount("--taxes").value_or(q.YearlyPropertyTaxes);
  q.YearlyHomeInsurance = args.amount("--insurance").value_or(q.YearlyHomeInsurance);
  ws->costs.PmiRate = args.amount("--pmi-rate").value_or(ws->costs.PmiRate);
  ws->costs.AssociationFee = args.amount("--hoa").value_or(ws->costs.AssociationFee);
  ComparisonValues& cmp = ws->comparison;
  cmp.Loan2Rate = args.amount("--rate2").value_or(cmp.Loan2Rate);
  cmp.Loan2Points = args.amount("--points2").value_or(cmp.Loan2Points);
  const LoanCostFigures f = LoanCosts(*ws, args.amount("--price"), kCommandLineScheduleRows);
  // The second condition lets a loan without prepaid charges through, whatever its amount. This
  // test comes before the payoff test, so it decides the message when both apply.
  if (!(f.prepaid < ws->loan.LoanAmount) && f.prepaid > 0) {
    throw NoAnswer("quill costs: no amount is financed: the prepaid finance charges of " +
                   PlainText(ReportValue::Money(f.prepaid)) + " are not below the loan");
  }
  if (f.neverPaidOff) {
    throw NoAnswer("quill costs: the payment of " + PlainText(ReportValue::Money(f.payment)) +
                   " never pays off the loan");
  }

  ReportFields inputs = LoanInputs(ws->loan);
  // The price comes from the result, not from the option, because `--price` may be absent and the
  // figures still carry the price they were worked out with.
  Append(inputs, {{"points", ReportValue::Money(charges.points)},
                  {"fees", ReportValue::Money(charges.fees)},
                  {"taxes", ReportValue::Money(q.YearlyPropertyTaxes)},
                  {"insurance", ReportValue::Money(q.YearlyHomeInsurance)},
                  {"pmi_rate", ReportValue::Rate(ws->costs.PmiRate)},
                  {"price", ReportValue::Money(f.price)},
                  {"hoa", ReportValue::Money(ws->costs.AssociationFee)},
                  {"rate2", ReportValue::Rate(cmp.Loan2Rate)},
                  {"points2", ReportValue::Money(cmp.Loan2Points)}});
  ReportFields results = DisclosureFields(f.disclosure);
  Append(results, PaymentFields(f.full));
  // `lastPayment` is reported only when PMI applies; otherwise the field reads "none" instead of
  // showing a number without meaning.
  Append(results,
         {{"pmi_last_payment",
           PaymentOrNone(f.pmi.applies ? std::optional<int>(f.pmi.lastPayment) : std::nullopt,
                         "none")},
          {"pmi_cancel_payment", PaymentOrNone(f.pmi.cancellable, "none")},
          {"pmi_total", ReportValue::Money(f.pmi.total)},
          {"apr_2", RateOrNone(f.apr2)},
          {"break_even_payment", PaymentOrNone(f.breakEven, "never")}});
  return Results(format, inputs, results);
}

// A ratio as the qualifying window holds it: a fraction of the income from 0 to 1.
double RatioOption(const Arguments& args, const std::string& name, double current) {
  // Catches a percentage typed for a fraction: 28 is refused, while 0.28 and exactly 1 are
  // accepted. The bound is tested only on a given option; the current value is returned unchecked.
  const std::optional<double> ratio = args.amount(name);
  if (ratio && *ratio > 1) {
    throw args.Fault(name, "must be a fraction from 0 to 1 (0.28 for 28 %)");
  }
  return ratio.value_or(current);
}

std::string Afford(const Arguments& args, Format format) {
  auto ws = StartWorkspace(args, nullptr);
  ApplyLoanOptions(args, *ws, kCommandLineScheduleRows);
  RequirePayments(args, ws->loan);
  // Tested before either value is read, because the branch below would otherwise take `--down` and
  // silently ignore the other.
  if (args.has("--down") && args.has("--down-percent")) {
    throw args.Fault("--down and --down-percent: one down payment at a time");
  }
  QualifyingValues& q = ws->qualifying;
  q.MonthlyGrossIncome = args.amount("--income").value_or(q.MonthlyGrossIncome);
  q.MonthlyDebtPayments = args.amount("--debts").value_or(q.MonthlyDebtPayments);
  q.YearlyPropertyTaxes = args.amount("--taxes").value_or(q.YearlyPropertyTaxes);
  q.YearlyHomeInsurance = args.amount("--insurance").value_or(q.YearlyHomeInsurance);
  q.HousingRatio = RatioOption(args, "--housing-ratio", q.HousingRatio);
  q.DebtRatio = RatioOption(args, "--debt-ratio", q.DebtRatio);
  ws->costs.PmiRate = args.amount("--pmi-rate").value_or(ws->costs.PmiRate);
  ws->costs.AssociationFee = args.amount("--hoa").value_or(ws->costs.AssociationFee);
  // Has to follow the assignments above, since it gathers its inputs from the workspace; a later
  // change to `q` or the costs would not be sure to reach `LargestLoan`. The down payment options
  // are applied to `in` directly.
  AffordInputs in = AffordInputsOf(*ws);
  if (const std::optional<double> down = args.amount("--down")) {
    in.down = *down;
    in.downIsPercent = false;
  } else if (const std::optional<double> percent = args.amount("--down-percent")) {
    // At 100 % the down payment would cover the whole price and leave nothing to borrow, so 99.9
    // passes and 100 does not.
    if (!(*percent < 100)) {
      throw args.Fault("--down-percent", "must be from 0 to below 100");
    }
    in.down = *percent;
  }
  const Affordability a = LargestLoan(in);

  ReportFields inputs = LoanInputs(ws->loan);
  // Drops the first field, the loan amount, which is reported among the results instead.
  inputs.erase(inputs.begin());  // the loan is the answer
  Append(inputs, {{"income", ReportValue::Money(q.MonthlyGrossIncome)},
                  {"debts", ReportValue::Money(q.MonthlyDebtPayments)},
                  {"taxes", ReportValue::Money(q.YearlyPropertyTaxes)},
                  {"insurance", ReportValue::Money(q.YearlyHomeInsurance)},
                  {"housing_ratio", ReportValue::Rate(q.HousingRatio)},
                  {"debt_ratio", ReportValue::Rate(q.DebtRatio)},
                  {in.downIsPercent ? "down_percent" : "down", ReportValue::Money(in.down)},
                  {"pmi_rate", ReportValue::Rate(in.pmiRate)},
                  {"hoa", ReportValue::Money(in.monthlyAssociationFee)}});
  ReportFields results = {{"payment_limit", ReportValue::Money(a.paymentLimit)},
                          {"loan", ReportValue::Money(a.loan)},
                          {"price", ReportValue::Money(a.price)}};
  Append(results, PaymentFields(a.payment));
  return Results(format, inputs, results);
}

}  // namespace

// Ties each command word to its summary, its options and its handler. An option read by a handler
// is listed here as well, so adding one means changing both places.
std::vector<Command> CostCommands() {
  return CommandList({
      {"apr", "the annual percentage rate, amount financed and finance charge",
       With({kAmount, kRate, kYears, kPerYear, kPoints, kFees, kArm}), Apr},
      {"costs", "the APR, the payment with PMI, the points break-even",
       With({kAmount,
             kRate,
             kYears,
             kPerYear,
             kPoints,
             kFees,
             kTaxes,
             kInsurance,
             kPmiRate,
             kPrice,
             kHoa,
             {"--rate2", "PERCENT", "loan 2 yearly rate, for the break-even"},
             {"--points2", "PERCENT", "loan 2 discount points, for the break-even"}}),
       Costs},
      {"afford", "the largest loan and price an income carries",
       With({{"--income", "AMOUNT", "monthly gross income"},
             {"--debts", "AMOUNT", "monthly payments on current debts"},
             kTaxes,
             kInsurance,
             {"--down", "AMOUNT", "down payment"},
             {"--down-percent", "PERCENT", "down payment in percent of the price"},
             kPmiRate,
             kHoa,
             kRate,
             kYears,
             kPerYear,
             {"--housing-ratio", "FRACTION", "share of income for housing (0.28)"},
             {"--debt-ratio", "FRACTION", "share of income for housing and debts (0.36)"}}),
       Afford},
  });
}

// Computes from the workspace as it stands, with no price given. Unlike `Costs` it raises no error
// when there is no answer: a missing APR reads "none" and a missing break-even "never".
ReportFields ComparisonCostFigures(const Workspace& ws) {
  const LoanCostFigures f = LoanCosts(ws, std::nullopt, kCommandLineScheduleRows);
  return {{"apr_1", RateOrNone(f.disclosure.apr)},
          {"apr_2", RateOrNone(f.apr2)},
          {"break_even_payment", PaymentOrNone(f.breakEven, "never")}};
}

std::vector<OptionSpec> SchedulePmiOptions() {
  return {{"--pmi-rate", "PERCENT", "pmi column at this yearly % (default 0.500)"},
          {"--price", "AMOUNT", "purchase price for the pmi column"}};
}

// Either option alone asks for the PMI column, and the other value then comes from the workspace.
// `ws.tables.Last` must already hold the schedule being printed, since the terms are worked out
// from it.
std::optional<SchedulePmi> SchedulePmiOf(const Arguments& args, const Workspace& ws) {
  if (!args.has("--pmi-rate") && !args.has("--price")) {
    return std::nullopt;
  }
  SchedulePmi asked;
  asked.rate = args.amount("--pmi-rate").value_or(ws.costs.PmiRate);
  // Rounded before the terms are computed, so the price shown is exactly the one used.
  asked.price = RoundCents(args.amount("--price").value_or(WorksheetPrice(ws)));
  asked.terms = PmiFor(ws.tables.Last, asked.price, asked.rate);
  return asked;
}

// Returns nothing when no PMI option was given, which leaves the plain schedule to the caller.
// `inputs` is taken by value because two fields are added to it before it is moved into the table.
std::optional<std::string> ScheduleWithPmi(const Arguments& args, const Workspace& ws,
                                           const BuiltSchedule& built, Format format,
                                           ReportFields inputs) {
  const std::optional<SchedulePmi> asked = SchedulePmiOf(args, ws);
  if (!asked) {
    return std::nullopt;
  }
  const double rate = asked->rate;
  const double price = asked->price;
  const PmiTerms& pmi = asked->terms;
  // Built once for two uses: the table's totals and the closing lines of the printout, so the two
  // cannot differ.
  const ReportFields totals = {
      {"pmi_total", ReportValue::Money(pmi.total)},
      {"pmi_last_payment",
       PaymentOrNone(pmi.applies ? std::optional<int>(pmi.lastPayment) : std::nullopt, "none")},
      {"pmi_cancel_payment", PaymentOrNone(pmi.cancellable, "none")}};
  inputs.emplace_back("pmi_rate", ReportValue::Rate(rate));
  inputs.emplace_back("price", ReportValue::Money(price));
  // Writes the PMI cell of payment `n`. With a last payment of 90, row 90 shows the charge and row
  // 91 shows 0.00, so later rows keep their cell. It holds a reference to `asked`, so it must not
  // outlive this function.
  const auto pmiCell = [&pmi](int n, TableWriter& out) {
    const bool carried = pmi.applies && n <= pmi.lastPayment;
    out.Money(carried ? pmi.perPayment : 0.0);
  };
  // `inputs` is moved away here, so any further field must be added above. The cell writer and the
  // column name pushed below belong together: dropping one would leave the headings out of step
  // with the rows.
  ReportTable table = ScheduleTable(ws, built.exported, std::move(inputs), pmiCell);
  table.columns.push_back("pmi");
  Append(table.totals, totals);
  // The printout, then the pmi figures as lines of their own.
  return TableOutput(table, format, [&] {
    std::string out = SchedulePrintout(ws, built, PrintoutForm(format));
    // The printer form ends lines with a carriage return as well, which brings a printer back to
    // the left margin.
    const char* const lineEnd = format == Format::Printer ? "\r\n" : "\n";
    out += "pmi_per_payment: " + PlainText(ReportValue::Money(pmi.perPayment)) + lineEnd;
    for (const auto& [name, value] : totals) {
      out += name + ": " + PlainText(value) + lineEnd;
    }
    return out;
  });
}

}  // namespace quill::cli
