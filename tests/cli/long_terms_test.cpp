// Terms past the screens' 1024 payments on the command line: up to 100 years and 36,500
// payments, with the answers of the formulas the windows use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli_fixture.h"

namespace quill {
namespace {

using cli::RunSubcommand;

struct Answered {
  std::vector<std::string> args;
  int code;
  const char* out;
  const char* err;
};

TEST(LongTerms, CommandsAnswerUpTo36500Payments) {
  const Answered cases[] = {
      // 1,560 weekly payments: the same payment the count and the amount give back.
      {{"payment", "--years", "30", "--per-year", "52"}, 0, "200.45\n", ""},
      {{"count", "--payment", "200.45", "--per-year", "52"}, 0, "1560\n", ""},
      {{"amount", "--payment", "200.45", "--years", "30", "--per-year", "52"}, 0, "95002.99\n", ""},
      // 100 years of daily payments, and the rate that a payment of 30.00 implies over them.
      {{"payment", "--years", "100", "--per-year", "365"}, 0, "27.33\n", ""},
      {{"rate", "--years", "100", "--per-year", "365", "--payment", "30"}, 0, "11.526\n", ""},
      {{"payment", "--years", "100", "--per-year", "365", "--rate", "11.526"}, 0, "30.00\n", ""},
      // At 0 % the count is the amount over the payment: 32,786.9 is 32,787 payments, more than
      // a 16-bit count holds but paid off all the same.
      {{"count", "--amount", "100000", "--payment", "3.05", "--rate", "0"}, 0, "32787\n", ""},
      // 36,496 payments of 2.74 leave 0.96 owing: the 36,497th, smaller, pays it.
      {{"count", "--amount", "100000", "--payment", "2.74", "--rate", "0"}, 0, "36497\n", ""},
      {{"count", "--amount", "100000", "--payment", "2.73", "--rate", "0"},
       1,
       "",
       "quill count: more than 36,500 payments\n"},
      {{"payment", "--years", "101"},
       2,
       "",
       "quill payment: --years: must be a whole number from 0 to 100\n"},
  };
  for (const Answered& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, {"--config", kDefaultsConfig});
    SCOPED_TRACE(args[0] + " " + args[3] + " " + args[4]);
    const cli::CommandResult result = RunSubcommand(args);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(LongTerms, SchedulesRunPastTheScreensRows) {
  const std::vector<std::string> base = {"schedule", "--config", kDefaultsConfig, "--format",
                                         "csv"};
  auto lastLine = [](const std::string& csv) {
    const std::size_t end = csv.size() - 1;
    return csv.substr(csv.rfind('\n', end - 1) + 1, end - csv.rfind('\n', end - 1) - 1);
  };
  // 40 years of 26 payments.
  std::vector<std::string> args = base;
  args.insert(args.end(), {"--years", "40", "--per-year", "26"});
  cli::CommandResult result = RunSubcommand(args);
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(lastLine(result.out), "1040,306.46,1.23,305.23,310048.91,0.00");
  // Half of 98.04 every two weeks at 0 % takes 2,040 payments, the last one 48.22: the whole
  // 100,000.00 is paid, where the screens stop at payment 1024 with 49,803.52 owed.
  args = base;
  args.insert(args.end(), {"--amount", "100000", "--years", "85", "--rate", "0", "--biweekly"});
  result = RunSubcommand(args);
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(lastLine(result.out), "2040,48.22,0.00,48.22,0.00,0.00");
}

}  // namespace
}  // namespace quill
