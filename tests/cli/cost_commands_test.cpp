// apr, costs and afford, the figures compare adds and the mortgage insurance column of
// schedule: exact output for the defaults in each format, and refused input.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace quill {
namespace {

using cli::RunSubcommand;

// Runs a command that is expected to succeed and gives back its standard output. The checks are
// EXPECT because gtest's ASSERT macros need a function returning void; after a failure the text is
// still returned and the caller's comparison runs too.
std::string Output(const std::vector<std::string>& args) {
  const cli::CommandResult result = RunSubcommand(args);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  return result.out;
}

// The amount financed is 95,000 - 1,900 - 950 = 92,150.00, and the finance charge is what the
// payments add to it: 312,824.34 - 92,150.00 = 220,674.34.
TEST(CostCommands, AprOfTheDefaultLoanInEachFormat) {
  // Default loan: points 2 % = 1,900.00 and the mortgage insurance premium 950.00.
  EXPECT_EQ(Output(CommandArgs("apr", {})), "amount_financed: 92150.00\n"
                                            "finance_charge: 220674.34\n"
                                            "total_of_payments: 312824.34\n"
                                            "apr: 10.877\n");
  EXPECT_EQ(Output(CommandArgs("apr", {{"--format", "csv"}})),
            "result,value\namount_financed,92150.00\nfinance_charge,220674.34\n"
            "total_of_payments,312824.34\napr,10.877\n");
  // Without points and fees the whole loan is financed, so the APR must come back as the loan's
  // own rate, 10.500.
  EXPECT_EQ(Output(CommandArgs("apr", {{"--format", "json"}, {"--points", "0"}, {"--fees", "0"}})),
            "{\"inputs\": {\"amount\": 95000.00, \"rate\": 10.500, \"years\": 30, \"per_year\": "
            "12, \"points\": 0.00, \"fees\": 0.00}, \"results\": {\"amount_financed\": 95000.00, "
            "\"finance_charge\": 217824.34, \"total_of_payments\": 312824.34, \"apr\": 10.500}}\n");
}

TEST(CostCommands, AprOfAnAdjustableRateScheduleUsesItsOwnPayments) {
  // The rising payments of 7 % + 2 a year up to 13 % cost more than the 10.5 % loan.
  const std::string out = Output(CommandArgs("apr", {{"--arm", "7,2,13"}}));
  // The prepaid charges do not depend on the rate, so the amount financed stays 92,150.00; only
  // the total of payments, and with it the finance charge and the APR, moves.
  EXPECT_EQ(out, "amount_financed: 92150.00\n"
                 "finance_charge: 271304.01\n"
                 "total_of_payments: 363454.01\n"
                 "apr: 12.016\n");
}

// The total payment is the sum of the five rounded parts: 869.01 + 83.33 + 29.17 + 39.58 + 25.00 =
// 1,046.09. The monthly insurance is 95,000 x 0.5 % / 12 = 39.58, and its total multiplies that
// rounded figure by the 184 payments that carry it: 7,282.72.
TEST(CostCommands, CostsOfTheDefaultLoan) {
  // Qualifying taxes 1,000 and insurance 350 a year; price 100,000 (5 % down); PMI 0.50 %.
  EXPECT_EQ(Output(CommandArgs("costs", {{"--hoa", "25"}})), "amount_financed: 92150.00\n"
                                                             "finance_charge: 220674.34\n"
                                                             "total_of_payments: 312824.34\n"
                                                             "apr: 10.877\n"
                                                             "principal_interest: 869.01\n"
                                                             "taxes: 83.33\n"
                                                             "insurance: 29.17\n"
                                                             "pmi: 39.58\n"
                                                             "association_fee: 25.00\n"
                                                             "total_payment: 1046.09\n"
                                                             "pmi_last_payment: 184\n"
                                                             "pmi_cancel_payment: 173\n"
                                                             "pmi_total: 7282.72\n"
                                                             "apr_2: 9.977\n"
                                                             "break_even_payment: 12\n");
  // At 80 % of the price no insurance; 30 points for loan 2 are never earned back.
  const std::string out =
      Output(CommandArgs("costs", {{"--price", "118750"}, {"--points2", "30"}}));
  // 95,000 / 118,750 is exactly 80 %, so the limit itself is already free of insurance. The
  // payment numbers then read none instead of 0.
  EXPECT_NE(out.find("pmi: 0.00\n"), std::string::npos) << out;
  EXPECT_NE(out.find("pmi_last_payment: none\npmi_cancel_payment: none\npmi_total: 0.00\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("break_even_payment: never\n"), std::string::npos) << out;
}

// The parts use up the limit to the cent: 829.71 + 83.33 + 29.17 + 37.79 = 980.00. The price
// follows from the loan as 90,704.53 / 0.95 = 95,478.45.
TEST(CostCommands, AffordTakesTheSmallerLimitAndTheInsurance) {
  // 5 % down (the worksheet's): every loan pays the insurance.
  EXPECT_EQ(Output(CommandArgs("afford", {})), "payment_limit: 980.00\n"
                                               "loan: 90704.53\n"
                                               "price: 95478.45\n"
                                               "principal_interest: 829.71\n"
                                               "taxes: 83.33\n"
                                               "insurance: 29.17\n"
                                               "pmi: 37.79\n"
                                               "association_fee: 0.00\n"
                                               "total_payment: 980.00\n");
  // 23,000 down: the largest loan without insurance is 4 x the down payment.
  const std::string capped = Output(CommandArgs("afford", {{"--down", "23000"}}));
  // The loan stops here although the payment is only about 954.07: a loan just above 92,000 would
  // bring in some 38.33 of insurance at once and pass 980.00. The comparison covers the lines
  // before the payment's parts.
  EXPECT_EQ(capped.substr(0, capped.find("principal")),
            "payment_limit: 980.00\nloan: 92000.00\nprice: 115000.00\n");
  // Debts of 400: the debt ratio's 860.00 is the limit; 747.50 of it for the loan, whose
  // payment 747.50497 rounds to 747.50 (a cent more of loan makes it 747.51).
  const std::string debts = Output(
      CommandArgs("afford", {{"--debts", "400"}, {"--down-percent", "20"}, {"--format", "csv"}}));
  // Taxes and insurance leave 860.00 - 83.33 - 29.17 = 747.50, and 20 % down keeps mortgage
  // insurance out of it. The price is 81,717.27 / 0.8.
  EXPECT_EQ(debts.substr(0, debts.find("principal")),
            "result,value\npayment_limit,860.00\nloan,81717.27\nprice,102146.59\n");
}

TEST(CostCommands, CompareAddsTheAprsAndTheBreakEven) {
  const std::string out = Output(CommandArgs("compare", {}));
  // Comparing from apr_1 to the end of the output also proves that nothing follows these three
  // lines. The values equal those costs gives for the same defaults, so a change to one command's
  // figures shows up against the other.
  EXPECT_EQ(out.substr(out.find("apr_1")), "apr_1: 10.877\napr_2: 9.977\nbreak_even_payment: 12\n");
}

// Either --pmi-rate or --price alone is enough to bring in the insurance; the other figure then
// comes from the defaults, and both ways end at payment 184.
TEST(CostCommands, ScheduleAddsThePmiColumn) {
  const std::string csv =
      Output(CommandArgs("schedule", {{"--pmi-rate", "0.5"}, {"--format", "csv"}}));
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "payment_number,payment,interest,principal,interest_to_date,balance,pmi");
  // Payment 184 is the last above 78 % of the price of 100,000 ... and carries the insurance.
  EXPECT_NE(csv.find("\n184,869.01,683.05,185.96,142774.68,77876.84,39.58\n"
                     "185,869.01,681.42,187.59,143456.10,77689.25,0.00\n"),
            std::string::npos);
  const std::string json =
      Output(CommandArgs("schedule", {{"--price", "100000"}, {"--format", "json"}}));
  EXPECT_NE(json.find("\"pmi_total\": 7282.72, \"pmi_last_payment\": 184, "
                      "\"pmi_cancel_payment\": 173}}"),
            std::string::npos);
  const std::string text = Output(CommandArgs("schedule", {{"--price", "100000"}}));
  const std::string plain = Output(CommandArgs("schedule", {}));
  const std::string lines = "pmi_per_payment: 39.58\npmi_total: 7282.72\n"
                            "pmi_last_payment: 184\npmi_cancel_payment: 173\n";
  // The insurance lines are appended to the plain output, which must stay the same byte for byte:
  // the insurance changes no payment or balance of the schedule.
  EXPECT_EQ(text, plain + lines);
  // The printer's bytes: the printout's own, then the same lines with CR LF.
  const std::string printer =
      Output(CommandArgs("schedule", {{"--price", "100000"}, {"--format", "printer"}}));
  EXPECT_EQ(printer, Output(CommandArgs("schedule", {{"--format", "printer"}})) +
                         "pmi_per_payment: 39.58\r\npmi_total: 7282.72\r\n"
                         "pmi_last_payment: 184\r\npmi_cancel_payment: 173\r\n");
}

// Exit code 2 stands for options that are malformed, out of range or in conflict, and 1 for
// well-formed input that has no answer.
TEST(CostCommands, BadInput) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  // Two cases sit right on a limit. The first month's interest on 19,660.77 at 20 % rounds to
  // 327.68, as does the payment, so nothing is left for principal. Fees of 93,100 plus the default
  // 2 % points of 1,900 make 95,000.00, equal to the loan, and an amount financed of zero is
  // refused like a negative one.
  const Case cases[] = {
      {{"afford", "--down", "1", "--down-percent", "3"},
       2,
       "quill afford: --down and --down-percent: one down payment at a time"},
      {{"afford", "--down-percent", "100"},
       2,
       "quill afford: --down-percent: must be from 0 to below 100"},
      {{"afford", "--housing-ratio", "28"},
       2,
       "quill afford: --housing-ratio: must be a fraction from 0 to 1 (0.28 for 28 %)"},
      {{"afford", "--years", "0"}, 2, "quill afford: --years: a term of 0 years has no payments"},
      {{"costs", "--pmi-rate", "-1"}, 2, "quill costs: --pmi-rate: must not be negative"},
      {{"apr", "--arm", "7,2"}, 2, "quill apr: --arm: '7,2' is not INITIAL,INCREASE,CAP"},
      {{"costs", "--amount", "19660.77", "--rate", "20", "--years", "85"},
       1,
       "quill costs: the payment of 327.68 never pays off the loan"},
      {{"costs", "--fees", "93100"},
       1,
       "quill costs: no amount is financed: the prepaid finance charges of 95000.00 are not "
       "below the loan"},
      {{"apr", "--fees", "93100"},
       1,
       "quill apr: no amount is financed: the prepaid finance charges of 95000.00 are not below "
       "the loan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    // The defaults are part of the cases: the points in the fees cases and the amounts not given
    // on the line come from this configuration.
    args.insert(args.end(), {"--config", kDefaultsConfig});
    const cli::CommandResult result = RunSubcommand(args);
    EXPECT_EQ(result.code, c.code);
    // A refused command prints nothing to standard output, and its error is exactly one line.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(c.message) + "\n");
  }
}

}  // namespace
}  // namespace quill
