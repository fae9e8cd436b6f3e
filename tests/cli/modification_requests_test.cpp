// `quill schedule` with one modification: what each option changes, the values a rule refuses
// (exit 2 with the rule's reason), schedules that do not exist (exit 1) and the inputs of the
// JSON answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli_fixture.h"

namespace quill {
namespace {

using cli::RunSubcommand;

std::vector<std::string> Schedule(std::vector<std::string> options) {
  options.insert(options.begin(), {"schedule", "--config", kDefaultsConfig});
  return options;
}

// Line `n` (0 for the header) of a CSV answer.
std::string CsvLine(const std::string& csv, int n) {
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    start = csv.find('\n', start) + 1;
  }
  return csv.substr(start, csv.find('\n', start) - start);
}

struct Refused {
  std::vector<std::string> options;
  int code;
  const char* message;
};

TEST(ScheduleModifications, RefusedValuesAndMissingSchedulesSayWhyOnOneLine) {
  const Refused cases[] = {
      // The first raise pays the loan off at payment 1: payment 5 no longer exists.
      {{"--extra", "1=100000", "--extra", "5=1000"},
       2,
       "quill schedule: --extra: payment 5 is not a payment of the schedule (1 to 1)"},
      {{"--set", "1=100000", "--extra", "2=5"},
       2,
       "quill schedule: --extra: payment 2 is not a payment of the schedule (1 to 1)"},
      {{"--extra", "0=10"},
       2,
       "quill schedule: --extra: payment 0 is not a payment of the schedule (1 to 360)"},
      // A raise of nothing, and a new amount below the payment.
      {{"--extra", "12=0"},
       2,
       "quill schedule: --extra: payment 12 would be 869.01, not above its 869.01"},
      {{"--amount", "280000", "--rate", "6.75", "--set", "12=1000"},
       2,
       "quill schedule: --set: payment 12 would be 1000.00, not above its 1816.08"},
      {{"--set", "3=x"}, 2, "quill schedule: --set: '3=x' is not N=AMOUNT"},
      {{"--set", "3=900", "--biweekly"},
       2,
       "quill schedule: --set and --biweekly: one modification at a time"},
      // The payment of 1.39 is the month's interest: the plain schedule has no payments, so no
      // range of them can be increased, with or without --to.
      {{"--amount", "16.66", "--rate", "100", "--increase", "2.26", "--to", "1"},
       2,
       "quill schedule: --to: the schedule has no payments"},
      {{"--amount", "16.66", "--rate", "100", "--increase", "2.26"},
       2,
       "quill schedule: --to: the schedule has no payments"},
      {{"--increase", "900", "--to", "361"},
       2,
       "quill schedule: --to: payment 361 is not a payment of the schedule (1 to 360)"},
      {{"--increase", "900", "--from", "360"},
       2,
       "quill schedule: --from: payment 360 is not a payment before the last (1 to 359)"},
      {{"--years", "1", "--per-year", "1", "--increase", "200000", "--from", "1"},
       2,
       "quill schedule: --from: the schedule has no payment before its last"},
      {{"--accelerate", "0"},
       2,
       "quill schedule: --accelerate: must be from 1 to 29 years (below the term of 30)"},
      {{"--years", "1", "--accelerate", "1"},
       2,
       "quill schedule: --accelerate: the schedule is too short to remove a year from"},
      {{"--per-year", "26", "--arm", "7,1,12"},
       2,
       "quill schedule: --arm: the adjustable-rate schedule needs 12 payments a year"},
      // The payment of 327.68 is exactly the first month's interest.
      {{"--amount", "19660.77", "--rate", "20", "--years", "85"},
       1,
       "quill schedule: the payment of 327.68 never pays off the loan: it does not exceed the "
       "interest of 327.68"},
      {{"--amount", "19660.77", "--rate", "20", "--years", "85", "--savings", "10,1"},
       1,
       "quill schedule: the payment of 327.68 never pays off the loan: it does not exceed the "
       "interest of 327.68"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.message);
    const cli::CommandResult result = RunSubcommand(Schedule(c.options));
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(c.message) + "\n");
  }
}

TEST(ScheduleModifications, ExtraAddsToThePaymentAndSetGivesItsNewAmount) {
  // 280,000 at 6.75 %: a payment of 1,816.08. Adding 1,000 to payment 12 is setting it to
  // 2,816.08; the rest of the schedule follows the same way.
  const std::vector<std::string> loan = {"--amount", "280000", "--rate", "6.75", "--format", "csv"};
  auto with = [&loan](std::vector<std::string> more) {
    more.insert(more.begin(), loan.begin(), loan.end());
    return Schedule(more);
  };
  const cli::CommandResult added = RunSubcommand(with({"--extra", "12=1000"}));
  ASSERT_EQ(added.code, 0) << added.err;
  EXPECT_EQ(CsvLine(added.out, 11), "11,1816.08,1561.09,254.99,17249.15,277272.27");
  EXPECT_EQ(CsvLine(added.out, 12), "12,2816.08,1559.66,1256.42,18808.81,276015.85");
  EXPECT_EQ(CsvLine(added.out, 13), "13,1816.08,1552.59,263.49,20361.40,275752.36");
  const cli::CommandResult set = RunSubcommand(with({"--set", "12=2816.08"}));
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_EQ(set.out, added.out);

  // Changes apply in the order of their payments, each to the payment as it stands then: the
  // 100 added to payment 12 adds to the 2,816.08 that --set made of it.
  const cli::CommandResult both = RunSubcommand(with({"--extra", "12=100", "--set", "12=2816.08"}));
  ASSERT_EQ(both.code, 0) << both.err;
  EXPECT_EQ(CsvLine(both.out, 12), "12,2916.08,1559.66,1356.42,18808.81,275915.85");
}

TEST(ScheduleModifications, JsonInputsHoldARepeatableOptionAsOneArray) {
  const cli::CommandResult result = RunSubcommand(
      Schedule({"--extra", "3=9000", "--extra", "5=9500", "--set", "7=5000", "--format", "json"}));
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find(", \"rows\"")),
            "{\"inputs\": {\"amount\": 95000.00, \"rate\": 10.500, \"years\": 30, \"per_year\": "
            "12, \"extra\": [{\"payment\": 3, \"amount\": 9000.00}, {\"payment\": 5, \"amount\": "
            "9500.00}], \"set\": [{\"payment\": 7, \"amount\": 5000.00}]}");
}

TEST(CompareCommand, ALoanWhosePaymentNeverPaysItOffHasNoComparison) {
  // At 100 % a month's interest on 95,000 is 7,916.67, the whole payment.
  const std::vector<std::string> base = {"compare", "--config", kDefaultsConfig};
  struct Case {
    std::vector<std::string> options;
    const char* message;
  };
  const Case cases[] = {
      {{"--rate", "100", "--points", "100", "--rate2", "100", "--points2", "100"},
       "quill compare: loan 1's payment of 7916.67 never pays off the loan"},
      {{"--rate2", "100"}, "quill compare: loan 2's payment of 7916.67 never pays off the loan"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.options.begin(), c.options.end());
    const cli::CommandResult result = RunSubcommand(args);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(c.message) + "\n");
  }
}

}  // namespace
}  // namespace quill
