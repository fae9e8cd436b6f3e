// A batch's plain payment requests are answered without running the payment command; each
// answer must be the very bytes the command's own answer gives, and every request the command
// refuses must be left to it.
#include "cli/batch_payments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_fixture.h"

namespace quill::cli {
namespace {

struct Case {
  const char* line;  // under the header command,amount,rate,years,per_year,after
  bool quick;        // answered without the command
};

// The answer to `line` both ways; the quick one is empty when it leaves the line to the command.
struct BothAnswers {
  std::string quick;
  std::string command;
};

BothAnswers AnswerBothWays(const BatchSettings& settings, std::string_view header,
                           std::string_view line) {
  CsvRequests csv;
  EXPECT_EQ(csv.ReadHeader(header), std::nullopt);
  ConfigurationTexts texts;
  BothAnswers both;
  const Workspace* started = nullptr;
  if (std::optional<std::string> payment =
          QuickPayments(csv, settings).Payment(line, texts, started)) {
    both.quick = std::string(QuickPayments::kHeader) + "\n";
    AppendAnswerRow("7", *payment, both.quick);
  }
  const BatchAnswer answer = SubcommandAnswer(7, line, settings, csv, texts);
  both.command = answer.header + "\n" + answer.lines;
  return both;
}

void ExpectSameAnswers(const BatchSettings& settings, const Case* cases, std::size_t count) {
  for (const Case& c : std::span(cases, count)) {
    const BothAnswers both =
        AnswerBothWays(settings, "command,amount,rate,years,per_year,after", c.line);
    EXPECT_EQ(!both.quick.empty(), c.quick) << c.line << "\n" << both.command;
    if (!both.quick.empty()) {
      EXPECT_EQ(both.quick, both.command) << c.line;
    }
  }
}

TEST(BatchPayments, PlainPaymentsAnswerAsThePaymentCommandDoes) {
  const Case cases[] = {
      {"payment,95000,10.5,30,12,", true},
      {"payment,,,,,", true},  // the configuration's start values
      {" payment , 7 ,\t7.25\t, 15 ,,", true},
      {"payment,-0,-0,1,1,", true},
      {"payment,.5,5.,1,1,", true},
      {"payment,0,0,1,365,", true},
      {"payment,1000000000000,1000,100,365,", true},  // every limit at once
      {"payment,1000000000000.001,,,,", false},
      {"payment,99999999999999999999999999,,,,", false},
      {"payment,-1,,,,", false},
      {"payment,1e5,,,,", false},
      {"payment,abc,,,,", false},
      {"payment,1000,1000.001,,,", false},
      {"payment,1000,-0.5,,,", false},
      {"payment,1000,10,101,,", false},
      {"payment,1000,10,30.5,,", false},
      {"payment,1000,10,0,,", false},  // no payments
      {"payment,1000,10,,0,", false},
      {"payment,1000,10,,366,", false},
      {"payment,1000,10,,12.0,", true},
      {"payment,1000,10,100,366,", false},
      {"payment,1000,10,,,3", false},  // an option the payment command refuses
      {"payment,\"1000\",10,,,", false},
      {"payment,1000,10,,", false},  // a cell short
      {"payment,1000,10,,,,", false},
      {"Payment,1000,10,,,", false},
      {",1000,10,,,", false},
      {"amount,1000,10,,,", false},
  };
  BatchSettings settings;
  settings.config = kDefaultsConfig;
  ExpectSameAnswers(settings, cases, std::size(cases));
  settings.totals = true;  // a payment has no rows: the same answer
  ExpectSameAnswers(settings, cases, std::size(cases));
}

TEST(BatchPayments, StartValuesComeFromTheConfigurationAsTheCommandReadsIt) {
  const std::string dir =
      std::string(std::getenv("QUILL_TEST_TMP") ? std::getenv("QUILL_TEST_TMP") : "/tmp") +
      "/batch-payments-" + std::to_string(::getpid());
  ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
  std::stringstream defaults;
  defaults << std::ifstream(kDefaultsConfig).rdbuf();
  std::string text = defaults.str();
  // A 15-year loan paid 26 times a year at 6.25 %.
  text.replace(text.find("10.5 9.5 8.5"), 12, "6.25 9.5 8.5");
  text.replace(text.find("30 12 360 8"), 11, "15 26 390 8");
  std::ofstream(dir + "/other.cfg") << text;
  std::ofstream(dir + "/bad.cfg") << "0.2.8\n";

  BatchSettings settings;
  settings.config = dir + "/other";
  BothAnswers both = AnswerBothWays(settings, "command,amount", "payment,250000");
  EXPECT_EQ(both.quick, "line,payment\n7,988.50\n");
  EXPECT_EQ(both.quick, both.command);
  // A request's own config is left to the command, and so is a file the command refuses.
  both = AnswerBothWays(settings, "command,amount,config", "payment,250000," + kDefaultsConfig);
  EXPECT_EQ(both.quick, "");
  EXPECT_EQ(both.command, "line,payment\n7,2286.85\n");
  for (const std::string& name : {dir + "/bad", dir + "/missing"}) {
    settings.config = name;
    both = AnswerBothWays(settings, "command,amount", "payment,250000");
    EXPECT_EQ(both.quick, "");
    EXPECT_EQ(both.command.substr(0, 20), "line,status,error\n7,") << both.command;
  }
  std::system(("rm -rf " + dir).c_str());
}

TEST(BatchPayments, OnlyCsvInAndOutIsAnsweredQuickly) {
  BatchSettings settings;
  settings.config = kDefaultsConfig;
  settings.format = BatchFormat::Jsonl;
  EXPECT_EQ(AnswerBothWays(settings, "command,amount", "payment,1000").quick, "");
}

}  // namespace
}  // namespace quill::cli
