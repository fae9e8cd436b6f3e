/*
 * Presents the schedule in the workspace's tables as a chart or as yearly figures, so that
 * schedule must be built first. ScheduleChart titles it from the loan asked for and the options,
 * and WriteChart renders the resulting model to a file or returns its bytes. YearlyTable sums the
 * same rows by loan year or tax year, and YearlyText prints that table in fixed widths, relying on
 * the order of its columns and totals.
 */
#include "cli/schedule_chart.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "chart/chart_file.h"
#include "chart/labels.h"
#include "loanmath/formulas.h"
#include "loanmath/taxyear.h"
#include "loanmath/yearly.h"

namespace quill::cli {

namespace {

using chart::Decimal;
using chart::Dollars;

std::string Percent(double rate) { return Decimal(rate, 3) + "%"; }

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  // Text of nothing but spaces has no first or last position to subtract, so it is answered before
  // substr is reached.
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "$95,000.00 at 10.500% for 30 years, 12 payments a year", or the adjustable rate's rule.
std::string LoanTitle(const Workspace& ws, const FixedLoan& asked) {
  // Only the principal is taken from the built schedule; the term, rate and payments a year come
  // from `asked`.
  const ScheduleLoan& loan = ws.tables.Last.Loan();
  const int years = asked.TermYears;
  const std::string term = " for " + std::to_string(years) + (years == 1 ? " year" : " years");
  if (ws.tables.Last.IsArm()) {
    return "Loan of " + Dollars(loan.Principal) + " at an adjustable rate" + term;
  }
  const int perYear = asked.PaymentsPerYear;
  return "Loan of " + Dollars(loan.Principal) + " at " + Percent(asked.YearlyRate) + term + ", " +
         std::to_string(perYear) + (perYear == 1 ? " payment a year" : " payments a year");
}

// What the modification asked for, in words.
std::string ModificationDetails(const Arguments& args, const Workspace& ws) {
  // The first option found decides the wording, so the order of these tests is also their
  // precedence.
  if (args.has("--arm")) {
    const ArmLoan& arm = ws.arm;
    return Percent(arm.ArmInitialRate) + " rising " + Percent(arm.ArmMaxIncrease) +
           " a year to at most " + Percent(arm.ArmRateCap);
  }
  if (args.has("--extra") || args.has("--set")) {
    std::string details;
    // All --set changes come before the --extra ones, whatever their order on the command line.
    // For example, --extra 24=50 --set 12=900 reads "payment 12 raised to $900.00, 24 raised by
    // $50.00".
    for (const char* name : {"--set", "--extra"}) {
      const bool set = std::string(name) == "--set";
      for (const std::string& given : args.all(name)) {
        const std::vector<std::string> parts = SplitAt(given, '=');
        details += (details.empty() ? "payment " : ", ") + parts[0] +
                   (set ? " raised to " : " raised by ") +
                   Dollars(ParseDecimal(parts[1]).value_or(0));
      }
    }
    return details;
  }
  if (args.has("--increase")) {
    // With --increase 50 --from 13 --to 24 this gives "$50.00 from payment 13 to 24"; with neither
    // bound, "$50.00 from payment 1 on".
    const std::string first = "from payment " + args.text("--from").value_or("1");
    const std::optional<std::string> last = args.text("--to");
    return Dollars(*args.amount("--increase")) + " " + first + (last ? " to " + *last : " on");
  }
  if (args.has("--accelerate")) {
    const int years = static_cast<int>(ParseDecimal(*args.text("--accelerate")).value_or(0));
    return std::to_string(years) + (years == 1 ? " year" : " years") + " sooner";
  }
  if (args.has("--biweekly")) {
    return "half the payment every two weeks";
  }
  if (args.has("--savings")) {
    return Dollars(ws.savings.MonthlySavings) + " a payment saved at " +
           Percent(ws.savings.SavingsRate);
  }
  return "";
}

}  // namespace

OptionSpec ChartOption() {
  return {"--chart", "FILE", "draw the schedule into FILE (.svg, .png or .pdf; - for SVG)"};
}

OptionSpec YearlyOption() { return {"--yearly", "", "one row per year instead of per payment"}; }

std::vector<ScheduleRow> ScheduleRowsOf(const Schedule& schedule) {
  return {schedule.begin(), schedule.end()};
}

chart::ChartModel ScheduleChart(const Arguments& args, const Workspace& ws, const FixedLoan& asked,
                                const BuiltSchedule& built, const std::vector<ScheduleRow>& plain) {
  const Schedule& t = ws.tables.Last;
  const std::vector<ScheduleRow> rows = ScheduleRowsOf(t);
  std::string subtitle = Trimmed(built.title);
  const std::string details = ModificationDetails(args, ws);
  if (!details.empty()) {
    subtitle += ": " + details;
  }
  // An empty `plain` means there is no unmodified schedule to compare with, so no saving is
  // claimed.
  if (!plain.empty()) {
    subtitle += "; interest saved " + Dollars(t.InterestSaved());
  }
  chart::ChartModel model = chart::ModelOf(rows, t.Loan().Principal, t.Loan().PaymentsPerYear,
                                           LoanTitle(ws, asked), subtitle);
  model.plainBalances = chart::BalancesOf(plain);
  if (built.exported.extra == ExtraColumns::TaxYear) {
    const Dates& d = ws.dates;
    const PaymentDate first{d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
    const TaxYearStart start = FirstFullTaxYear(first, model.paymentsPerYear);
    model.subtitle += ", first payment " + IsoDate(first);
    model.calendarYears = true;
    // The time axis starts one payment period before the first payment. With 12 payments a year
    // and a first payment on day 32 of 365, that is 31/365 - 1/12, about 0.002 of a year after the
    // year began; a first payment on day 1 puts the start in the year before.
    model.startYear = first.Year +
                      static_cast<double>(start.FirstPaymentDayOfYear - 1) / start.DaysInYear -
                      1.0 / model.paymentsPerYear;
    // The yearly figures are grouped by tax year here, to agree with the calendar years set on the
    // model.
    model.years = SummarizeYears(
        rows, TaxYearOfRows(static_cast<int>(rows.size()), first, model.paymentsPerYear));
  }
  return model;
}

std::string WriteChart(const Arguments& args, const chart::ChartModel& model) {
  const std::string file = *args.text("--chart");
  // The format is settled before anything is rendered or opened, so a refused name leaves no file
  // behind.
  const std::optional<chart::ChartFormat> format = chart::ChartFormatOf(file);
  if (!format) {
    throw args.Fault("--chart", "'" + file + "' does not end in .svg, .png or .pdf");
  }
  const std::string bytes = chart::RenderChart(model, *format);
  if (file == "-") {
    return bytes;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    throw ChartWriteError("quill " + args.command() + ": cannot write " + file + ": " +
                          std::strerror(errno));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Saved now because fclose may change errno before the message is made.
  const int error = errno;
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, since buffered bytes may reach the disk only here and fail then.
  if (std::fclose(out) != 0 || !written) {
    throw ChartWriteError("quill " + args.command() + ": cannot write " + file + ": " +
                          std::strerror(written ? errno : error));
  }
  return "";
}

ReportTable YearlyTable(const Workspace& ws, bool taxYears, ReportFields inputs,
                        const PmiTerms* pmi) {
  const std::vector<ScheduleRow> rows = ScheduleRowsOf(ws.tables.Last);
  const int count = static_cast<int>(rows.size());
  const int perYear = ws.tables.Last.Loan().PaymentsPerYear;
  const Dates& d = ws.dates;
  const std::vector<int> years =
      taxYears ? TaxYearOfRows(count, {d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear},
                               perYear)
               : LoanYearOfRows(count, perYear);
  // Insurance terms that do not apply give 0, so the pmi column stays but its rows are zero; only
  // a null `pmi` leaves the column out.
  const int lastInsured = pmi != nullptr && pmi->applies ? pmi->lastPayment : 0;
  ReportTable table;
  table.inputs = std::move(inputs);
  table.columns = {"year", "payments", "paid", "interest", "principal", "balance"};
  if (pmi != nullptr) {
    table.columns.push_back("pmi");
  }
  double paid = 0, interest = 0, principal = 0;
  int rowsBefore = 0;
  for (const YearSummary& year : SummarizeYears(rows, years)) {
    table.rows.push_back({ReportValue::Whole(year.Year), ReportValue::Whole(year.Payments),
                          ReportValue::Money(year.Paid), ReportValue::Money(year.Interest),
                          ReportValue::Money(year.Principal), ReportValue::Money(year.Balance)});
    // With insurance up to payment 30 and 12 payments a year, the years count 12, 12, 6 and then 0
    // insured payments: 30 - 24 leaves 6, and 30 - 36 is clamped to 0.
    if (pmi != nullptr) {
      // Payments rowsBefore + 1 to rowsBefore + year.Payments fall in this year.
      const int insured = std::clamp(lastInsured - rowsBefore, 0, year.Payments);
      table.rows.back().push_back(ReportValue::Money(RoundCents(insured * pmi->perPayment)));
    }
    rowsBefore += year.Payments;
    paid += year.Paid;
    interest += year.Interest;
    principal += year.Principal;
  }
  // YearlyText reads these by position: payments must stay first, and the others must follow the
  // order of their columns.
  table.totals = {{"payments", ReportValue::Whole(count)},
                  {"paid", ReportValue::Money(paid)},
                  {"interest", ReportValue::Money(interest)},
                  {"principal", ReportValue::Money(principal)}};
  if (pmi != nullptr) {
    // The insurance's own total, not the sum of the yearly amounts, which are each rounded to
    // cents.
    table.totals.emplace_back("pmi", ReportValue::Money(pmi->total));
  }
  return table;
}

std::string YearlyText(const ReportTable& table) {
  const auto cell = [](const std::string& text, std::size_t width) {
    // Compares before subtracting, because the sizes are unsigned and would wrap. Text wider than
    // its column is kept whole and pushes the rest of the line to the right.
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
  };
  // Amounts as the schedule reports show them: thousands separated, two decimals, no sign.
  const auto amount = [](const ReportValue& value) { return Dollars(value.number).erase(0, 1); };
  const auto width = [](std::size_t column) -> std::size_t {
    return column == 0 ? 6 : column == 1 ? 10 : 15;
  };
  // In the order of YearlyTable's columns, so a column added there needs a heading here at the
  // same place.
  const char* const headings[] = {"Year",      "Payments", "Paid", "Interest",
                                  "Principal", "Balance",  "PMI"};
  std::string out;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    out += cell(headings[i], width(i));
  }
  out += "\n";
  for (const std::vector<ReportValue>& row : table.rows) {
    out += cell(PlainText(row[0]), width(0)) + cell(PlainText(row[1]), width(1));
    for (std::size_t i = 2; i < row.size(); ++i) {
      out += cell(amount(row[i]), width(i));
    }
    out += "\n";
  }
  // The totals have no balance: the pmi total, when there is one, stands in its own column.
  out += cell("Total", width(0)) + cell(PlainText(table.totals[0].second), width(1));
  // Totals have no year, so total i belongs under column i + 1: paid is total 1 and column 2. The
  // pmi total is number 4 but belongs in column 6, so a blank cell first fills the balance column.
  for (std::size_t i = 1; i < table.totals.size(); ++i) {
    const bool pmi = table.totals[i].first == "pmi";
    out += (pmi ? cell("", width(5)) : "") + cell(amount(table.totals[i].second), width(i + 1));
  }
  return out + "\n";
}

}  // namespace quill::cli
