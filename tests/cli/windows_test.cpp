// qualify and compare against the qualifying and loan-comparison windows: each result the
// window shows, in the window's own format, from the command line's plain number.
#include <gtest/gtest.h>

#include <map>

#include "cli_fixture.h"

namespace quill {
namespace {

using cli::RunSubcommand;

// The "label: value" lines as numbers.
std::map<std::string, double> Results(const std::vector<std::string>& args) {
  // A nonzero exit code is recorded but does not stop the parsing, so the caller still gets
  // whatever lines were printed.
  const cli::CommandResult result = RunSubcommand(args);
  EXPECT_EQ(result.code, 0) << result.err;
  std::map<std::string, double> values;
  std::size_t start = 0;
  // Each line has to end in a newline: without one `end` is npos, `end + 1` wraps to 0 and the
  // scan would start over.
  while (start < result.out.size()) {
    const std::size_t end = result.out.find('\n', start);
    const std::string line = result.out.substr(start, end - start);
    // The value begins two characters after the colon: "payment_1: 869.01" is stored as 869.01
    // under "payment_1". std::stod throws on a value that does not start as a number.
    const std::size_t colon = line.find(": ");
    values[line.substr(0, colon)] = std::stod(line.substr(colon + 2));
    start = end + 1;
  }
  return values;
}

// Where one result stands on the screen and how it is formatted there; `dollar` is read only when
// `money` is true.
struct Shown {
  const char* key;
  int column, row, width, decimals;
  bool money, dollar;
};

void ExpectShown(const SessionRun& run, const std::map<std::string, double>& values,
                 const std::vector<Shown>& places) {
  for (const Shown& p : places) {
    SCOPED_TRACE(p.key);
    // Checked first because `at` throws on a missing key. A failure leaves only this helper, so
    // the calling test goes on with its next case.
    ASSERT_EQ(values.count(p.key), 1u);
    const double value = values.at(p.key);
    const std::string text = p.money ? FormatMoney(value, p.width, p.decimals, p.dollar)
                                     : FormatFixed(value, p.width, p.decimals);
    // Both column bounds are inclusive: a text of 10 characters at column 55 is compared with
    // columns 55 to 64.
    EXPECT_EQ(run.Text(p.row, p.column, p.column + static_cast<int>(text.size()) - 1), text);
  }
}

TEST(WindowsAgainstCommandLine, QualifyingShowsTheSameResults) {
  struct Case {
    double income, debts, taxes, insurance;
  };
  for (const Case c : {Case{3500, 250, 1000, 350}, Case{8123.45, 912.5, 4200, 1310},
                       Case{1200, 0, 0, 0}, Case{3500, 2000, 1000, 350}}) {
    // The inputs go straight into the workspace instead of being typed, so they must be set after
    // PrepareSession and before RunPrepared.
    auto run = PrepareSession(OpenItem(1));
    QualifyingValues& q = run->ws.qualifying;
    q.MonthlyGrossIncome = c.income;
    q.MonthlyDebtPayments = c.debts;
    q.YearlyPropertyTaxes = c.taxes;
    q.YearlyHomeInsurance = c.insurance;
    RunPrepared(*run);
    ASSERT_TRUE(run->exhausted);
    const auto values =
        Results({"qualify", "--income", Money(c.income), "--debts", Money(c.debts), "--taxes",
                 Money(c.taxes), "--insurance", Money(c.insurance), "--config", kDefaultsConfig});
    // The window's interior starts at column 12, row 5.
    ExpectShown(*run, values,
                {{"principal_interest", 55, 13, 10, 2, true, false},
                 {"principal_interest_tax_insurance", 55, 14, 10, 2, true, false},
                 {"max_debt", 55, 15, 10, 2, true, false},
                 {"fixed_rate_loan", 32, 21, 14, 2, true, true},
                 {"adjustable_rate_loan", 51, 21, 14, 2, true, true}});
  }
}

TEST(WindowsAgainstCommandLine, LoanComparisonShowsTheSameResults) {
  struct Case {
    double rate, points, rate2, points2, spread;
  };
  // Rates reach the command line with three decimals and the other values with two. A case with
  // finer values would give the two sides different inputs.
  for (const Case c : {Case{10.5, 2, 9.5, 3, 8}, Case{6.875, 0, 6.25, 2.5, 5}}) {
    auto run = PrepareSession(OpenItem(3));
    // Loan 1 takes its rate and points from the general loan and closing values, loan 2 from the
    // comparison's own. Amount and term are set on neither side, so the session's starting values
    // have to match those of kDefaultsConfig.
    run->ws.loan.YearlyRate = c.rate;
    run->ws.closing.LoanDiscountPercent = c.points;
    run->ws.comparison.Loan2Rate = c.rate2;
    run->ws.comparison.Loan2Points = c.points2;
    run->ws.comparison.PointsSpreadYears = c.spread;
    RunPrepared(*run);
    ASSERT_TRUE(run->exhausted);
    const auto values = Results({"compare", "--rate", Rate3(c.rate), "--points", Money(c.points),
                                 "--rate2", Rate3(c.rate2), "--points2", Money(c.points2),
                                 "--spread-years", Money(c.spread), "--config", kDefaultsConfig});
    // The window's interior starts at column 4, row 8.
    ExpectShown(*run, values,
                {{"points_cost_1", 35, 12, 10, 2, true, false},
                 {"points_cost_2", 60, 12, 10, 2, true, false},
                 {"total_interest_1", 33, 13, 12, 2, true, false},
                 {"total_interest_2", 58, 13, 12, 2, true, false},
                 {"total_cost_1", 33, 15, 12, 2, true, false},
                 {"total_cost_2", 58, 15, 12, 2, true, false},
                 {"payment_1", 35, 16, 10, 2, true, true},
                 {"payment_2", 60, 16, 10, 2, true, true},
                 {"effective_rate_1", 25, 17, 6, 3, false, false},
                 {"effective_rate_2", 50, 17, 6, 3, false, false}});
  }
}

}  // namespace
}  // namespace quill
