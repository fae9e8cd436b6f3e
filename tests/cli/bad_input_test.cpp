// Bad input to the subcommands: one line on standard error naming the option and the reason,
// nothing on standard output, exit 2. And the answers that do not exist: exit 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "cli/commands.h"
#include "cli_fixture.h"

namespace quill {
namespace {

using cli::RunSubcommand;

// The expected figures in the messages below, such as 360 payments or a payment of 869.01, rest on
// the values this configuration gives; a change to it changes those messages.
const std::string kNoConfig = kDefaultsConfig;

// One refused command line. The subcommand's name must come first in args, because ExpectRefused
// inserts right behind it; message is the whole error line without its newline.
struct BadInput {
  std::vector<std::string> args;
  const char* message;
};

// Nothing on standard output, the message on standard error, the exit code.
void ExpectRefused(const BadInput& c, int code) {
  std::vector<std::string> args = c.args;
  // The option goes in behind the subcommand, not at the end: {"payment", "--rate"} becomes
  // payment --config X --rate, so --rate is still last and still lacks its value.
  args.insert(args.begin() + 1, {"--config", kNoConfig});
  const cli::CommandResult result = RunSubcommand(args);
  SCOPED_TRACE(c.message);
  EXPECT_EQ(result.code, code);
  EXPECT_EQ(result.out, "");
  // Compared whole, with exactly one newline, so a second error line or a usage text after the
  // message fails the case.
  EXPECT_EQ(result.err, std::string(c.message) + "\n");
}

// Several cases sit right on a limit: --after 361 is one past the 30 * 12 = 360 payments, and
// --increase 869.01 equals the current payment, which shows that the bound is strict. A term of 0
// years lies inside the accepted range of 0 to 100 and is refused separately, with a message of
// its own.
TEST(CommandLineBadInput, EachKindGivesItsMessageAndExitTwo) {
  const BadInput cases[] = {
      {{"payment", "--rate"}, "quill payment: --rate: needs a value (PERCENT)"},
      {{"payment", "--bogus", "1"},
       "quill payment: unknown option --bogus (see quill payment --help)"},
      {{"payment", "--after", "3"},
       "quill payment: --after: not an option of payment (see quill payment --help)"},
      {{"payment", "360"}, "quill payment: unexpected argument '360' (see quill payment --help)"},
      {{"payment", "--rate", "12x"}, "quill payment: --rate: '12x' is not a number"},
      {{"payment", "--rate", "nan"}, "quill payment: --rate: 'nan' is not a number"},
      {{"payment", "--amount", "inf"}, "quill payment: --amount: 'inf' is not a number"},
      {{"payment", "--amount", "1e5"}, "quill payment: --amount: '1e5' is not a number"},
      {{"payment", "--amount", ""}, "quill payment: --amount: '' is not a number"},
      {{"payment", "--amount", "-5"}, "quill payment: --amount: must not be negative"},
      {{"payment", "--rate", "2", "--rate", "3"}, "quill payment: --rate: given more than once"},
      {{"payment", "--years", "101"},
       "quill payment: --years: must be a whole number from 0 to 100"},
      {{"payment", "--years", "15.5"},
       "quill payment: --years: must be a whole number from 0 to 100"},
      {{"payment", "--years", "0"}, "quill payment: --years: a term of 0 years has no payments"},
      {{"payment", "--per-year", "0"},
       "quill payment: --per-year: must be a whole number from 1 to 365"},
      {{"payment", "--per-year", "366"},
       "quill payment: --per-year: must be a whole number from 1 to 365"},
      {{"payment", "--format", "xml"},
       "quill payment: --format: unknown format 'xml' (text, printer, csv or json)"},
      {{"balance", "--after", "361"},
       "quill balance: --after: must be a whole number from 1 to 360"},
      {{"tax-year", "--first-payment", "1994-02-31"},
       "quill tax-year: --first-payment: the day must be from 1 to 30"},
      {{"tax-year", "--first-payment", "1994-13-01"},
       "quill tax-year: --first-payment: the month must be from 1 to 12"},
      {{"tax-year", "--first-payment", "1900-01-01"},
       "quill tax-year: --first-payment: the year must be from 1901 to 9999"},
      {{"tax-year", "--first-payment", "02/01/1994"},
       "quill tax-year: --first-payment: '02/01/1994' is not a date YYYY-MM-DD"},
      {{"schedule", "--biweekly", "--accelerate", "5"},
       "quill schedule: --accelerate and --biweekly: one modification at a time"},
      {{"schedule", "--biweekly", "--per-year", "4"},
       "quill schedule: --biweekly: needs 12 payments a year"},
      {{"schedule", "--accelerate", "30"},
       "quill schedule: --accelerate: must be from 1 to 29 years (below the term of 30)"},
      {{"schedule", "--increase", "869.01"},
       "quill schedule: --increase: must be above the payment of 869.01"},
      {{"schedule", "--increase", "900", "--from", "100", "--to", "50"},
       "quill schedule: --to: payment 50 is before the first increased payment 100"},
      {{"schedule", "--from", "3"}, "quill schedule: --from: only with --increase"},
      {{"schedule", "--extra", "400=1000"},
       "quill schedule: --extra: payment 400 is not a payment of the schedule (1 to 360)"},
      {{"schedule", "--extra", "12"}, "quill schedule: --extra: '12' is not N=AMOUNT"},
      {{"schedule", "--arm", "7,2"}, "quill schedule: --arm: '7,2' is not INITIAL,INCREASE,CAP"},
      {{"schedule", "--arm", "7,2,13", "--years", "0"},
       "quill schedule: --arm: the adjustable-rate schedule needs a term of 1 to 85 years"},
      {{"schedule", "--savings", "100"}, "quill schedule: --savings: '100' is not DEPOSIT,RATE"},
      {{"closing", "--down-percent", "101"},
       "quill closing: --down-percent: must be from 0 to 100"},
      {{"compare", "--spread-years", "0"}, "quill compare: --spread-years: must be above 0"},
      {{"qualify", "--income", "-1"}, "quill qualify: --income: must not be negative"},
  };
  for (const BadInput& c : cases) {
    ExpectRefused(c, 2);
  }
}

// These command lines are well formed, but the calculation has no result, hence code 1 instead of
// 2. In the count case 831.25 is exactly the first month's interest, 95,000 * 10.5 % / 12, so the
// balance never falls. In the second rate case 100 % a year asks about 95,000 / 12 = 7,916.67 a
// month, less than the 8,000 offered.
TEST(CommandLineBadInput, AnswersThatDoNotExistExitOne) {
  const BadInput cases[] = {
      // Below 95,000.00 / 360 no rate pays it off; above what 100 % a year asks, neither.
      {{"rate", "--payment", "263.88"},
       "quill rate: no rate up to 100 % makes a payment of 263.88 pay this loan"},
      {{"rate", "--payment", "8000"},
       "quill rate: no rate up to 100 % makes a payment of 8000.00 pay this loan"},
      {{"count", "--payment", "831.25"},
       "quill count: no number of payments: the payment never pays off the loan"},
      // The payment of 327.68 is the first month's interest: no row holds a balance.
      {{"balance", "--amount", "19660.77", "--rate", "20", "--years", "85", "--after", "5"},
       "quill balance: the payment of 327.68 never pays off the loan"},
  };
  for (const BadInput& c : cases) {
    ExpectRefused(c, 1);
  }
}

// The date window takes days 1 to 30 in every month; a date on the command line must also exist,
// by the calendar's leap years (2100 is none, 2000 is one).
TEST(CommandLineBadInput, AFirstPaymentOnADayThatDoesNotExistIsRefused) {
  // The wording tells which check refused the date. Days outside 1 to 30 get the general message
  // without a month, as 2027-04-31 does; 2027-02-30 passes that range and is refused by the
  // calendar, whose message names the month and its last day.
  const BadInput refused[] = {
      {{"tax-year", "--first-payment", "2027-02-30"},
       "quill tax-year: --first-payment: the day must be from 1 to 28 in February 2027"},
      {{"tax-year", "--first-payment", "2027-02-29"},
       "quill tax-year: --first-payment: the day must be from 1 to 28 in February 2027"},
      {{"tax-year", "--first-payment", "2100-02-29"},
       "quill tax-year: --first-payment: the day must be from 1 to 28 in February 2100"},
      {{"tax-year", "--first-payment", "2028-02-30"},
       "quill tax-year: --first-payment: the day must be from 1 to 29 in February 2028"},
      {{"tax-year", "--first-payment", "2027-04-31"},
       "quill tax-year: --first-payment: the day must be from 1 to 30"},
      {{"tax-year", "--first-payment", "2027-01-00"},
       "quill tax-year: --first-payment: the day must be from 1 to 30"},
      {{"tax-year", "--first-payment", "2027-00-10"},
       "quill tax-year: --first-payment: the month must be from 1 to 12"},
  };
  for (const BadInput& c : refused) {
    ExpectRefused(c, 2);
  }
  // The accepted side of the same limits: the last day of February in leap years and in a common
  // year, and the last day of April.
  for (const char* date : {"2028-02-29", "2000-02-29", "2027-02-28", "2027-04-30"}) {
    SCOPED_TRACE(date);
    const cli::CommandResult result =
        RunSubcommand({"tax-year", "--config", kNoConfig, "--years", "1", "--first-payment", date});
    EXPECT_EQ(result.code, 0);
    // Rebuilds the date as the table prints it: from "2028-02-29", offset 5 gives "02", offset 8
    // gives "29" and the first four characters give the year, so shown is "02/29/2028".
    const std::string shown =
        std::string(date + 5, 2) + "/" + std::string(date + 8, 2) + "/" + std::string(date, 4);
    // The newline and the payment number 1 in front tie the match to the first payment's row; the
    // date appearing elsewhere in the output would not satisfy it.
    EXPECT_NE(result.out.find("\n      1   " + shown + " "), std::string::npos) << result.out;
  }
}

TEST(CommandLineBadInput, AMalformedConfigurationIsReportedAsTheProgramReportsIt) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files. The variable is tested before use because a std::string must not be built from a null
  // pointer.
  const std::string dir =
      std::string(std::getenv("QUILL_TEST_TMP") ? std::getenv("QUILL_TEST_TMP") : "/tmp") +
      "/cli-bad-config-" + std::to_string(::getpid());
  // A malformed number, and a price no option would take (its payment would have 306 digits).
  ASSERT_EQ(std::system(("mkdir -p " + dir + " && printf '0.2.8\\n' > " + dir +
                         "/bad.cfg && printf '7 14 11 12\\n0 4 1 15\\n7\\n0.28 0.36 3500 "
                         "250\\n1000 350\\nA\\nB\\n1e308 0.05\\n' > " +
                         dir + "/huge.cfg")
                            .c_str()),
            0);
  // The messages are std::string here because they contain the directory, known only at run time.
  // ExpectRefused does not fit: it would add a second --config and a newline that these messages
  // already carry.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"payment", "--config", dir + "/bad"},
       "quill: " + dir + "/bad.cfg line 1: invalid numeric format ('0.2.8')\n"},
      {{"payment", "--config", dir + "/huge"},
       "quill: " + dir +
           "/huge.cfg line 8: 1e308 out of range (-1000000000000 to 1000000000000)\n"},
      {{"schedule", "--format", "csv", "--config", dir + "/huge"},
       "quill: " + dir +
           "/huge.cfg line 8: 1e308 out of range (-1000000000000 to 1000000000000)\n"},
  };
  for (const auto& c : cases) {
    // The configuration path is the last argument in each case, so it labels a failure.
    SCOPED_TRACE(c.args.back());
    const cli::CommandResult result = RunSubcommand(c.args);
    // A bad number and a value out of range end with the same code, apart from the 1 and 2 used
    // for the subcommands' own refusals.
    EXPECT_EQ(result.code, 106);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message);
  }
  // The checks in the loop are EXPECT, which carries on after a failure, so a failed case still
  // reaches this removal.
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace quill
