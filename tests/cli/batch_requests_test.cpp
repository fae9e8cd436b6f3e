// Turning input lines into a subcommand's words: quoting in CSV, JSON escapes and arrays, and the
// lines that are no request.
#include "cli/batch_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::cli {
namespace {

using Words = std::vector<std::string>;

// Empty cells count, even at the end of a line: the two trailing commas give two empty words, five
// cells in all. A quote left open fails the whole line rather than giving the cells before it.
TEST(BatchRequests, CsvCellsTakeQuotedCommasAndDoubledQuotes) {
  EXPECT_EQ(CsvCells("a,\"b,c\",\"say \"\"hi\"\"\",,"),
            (std::optional<Words>{{"a", "b,c", "say \"hi\"", "", ""}}));
  EXPECT_EQ(CsvCells("a,\"open"), std::nullopt);
}

TEST(BatchRequests, CsvColumnsBecomeOptionWords) {
  CsvRequests csv;
  // Names are trimmed and may carry their leading dashes. The reads below pair cells with these
  // columns by position, so a refused header has to stop the test here.
  ASSERT_EQ(csv.ReadHeader("command, amount ,--per-year,biweekly,extra"), std::nullopt);
  // An empty per-year cell adds no words, a yes turns the switch on without a value, and the
  // semicolon splits one extra cell into two options.
  EXPECT_EQ(
      csv.Read("schedule,1000,,yes,3=50;5=60").words,
      (Words{"schedule", "--amount", "1000", "--biweekly", "--extra", "3=50", "--extra", "5=60"}));
  EXPECT_EQ(csv.Read("schedule,,26,no,").words, (Words{"schedule", "--per-year", "26"}));
  // A value that reads like an option stays the value of its own option.
  EXPECT_EQ(csv.Read("payment,--help,,,").words, (Words{"payment", "--amount", "--help"}));
  EXPECT_EQ(csv.Read(",1,,,").error, "quill batch: no command");
  // The batch command is no subcommand of itself, so a batch cannot start another.
  EXPECT_EQ(csv.Read("batch,1,,,").error, "quill batch: unknown command 'batch'");
}

// Underscores are read as dashes before names are compared, which is why per_year and per-year
// collide and the reason gives the dashed form.
TEST(BatchRequests, CsvHeaderFaults) {
  const struct {
    const char* header;
    const char* reason;
  } cases[] = {
      {"amount,rate", "no column 'command'"},
      {"command,amount,amount", "the column 'amount' is named twice"},
      {"command,per_year,per-year", "the column 'per-year' is named twice"},
      {"command,,rate", "'' names no option of any command"},
      {"command,help", "'help' names no option of any command"},
      {"command,\"rate", "a quoted name does not end on the line"},
  };
  for (const auto& c : cases) {
    CsvRequests csv;
    EXPECT_EQ(csv.ReadHeader(c.header), std::optional<std::string>(c.reason)) << c.header;
  }
}

// Numbers keep their spelling, so 1e3 is not rewritten as 1000. A null adds nothing, and an array
// repeats its option once per element, mixing strings and numbers.
TEST(BatchRequests, JsonValuesBecomeOptionWords) {
  EXPECT_EQ(JsonRequest(R"({"command": "schedule", "amount": 1e3, "per_year": null,)"
                        R"( "biweekly": true, "extra": ["3=50", 7], "rate": "7.5"})")
                .words,
            (Words{"schedule", "--amount", "1e3", "--biweekly", "--extra", "3=50", "--extra", "7",
                   "--rate", "7.5"}));
  EXPECT_EQ(JsonRequest(R"({"command": "schedule", "biweekly": false})").words,
            (Words{"schedule"}));
  // Escapes, a surrogate pair among them, are read into UTF-8.
  EXPECT_EQ(JsonRequest(R"({"command": "tax-year", "config": "a\"b\\c\u00e9\ud83d\ude00"})").words,
            (Words{"tax-year", "--config", "a\"b\\c\xc3\xa9\xf0\x9f\x98\x80"}));
}

// One value may be an array, but not an array within an array. A lone surrogate or text after the
// closing brace refuses the whole line. A fault in an option's value is reported under the
// subcommand's name, the others under quill batch.
TEST(BatchRequests, JsonLinesThatAreNoRequest) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"[1]", "quill batch: not a JSON object"},
      {R"({"amount": 1})", "quill batch: no command"},
      {R"({"command": true})", "quill batch: the command is not a string"},
      {R"({"command": "payment"} x)", "quill batch: not a JSON object of names and values"},
      {R"({"command": "payment", "amount": [[1]]})",
       "quill batch: not a JSON object of names and values"},
      {R"({"command": "payment", "amount": "\ud800"})",
       "quill batch: not a JSON object of names and values"},
      {R"({"command": "payment", "format": "csv"})",
       "quill batch: the answers' format is quill batch's --format, not an option"},
      {R"({"command": "schedule", "biweekly": 2})",
       "quill schedule: --biweekly: takes true or false"},
  };
  for (const auto& c : cases) {
    const BatchRequest request = JsonRequest(c.line);
    EXPECT_EQ(request.error, c.error) << c.line;
    // A refused line hands out no words, so a half-read request cannot be run.
    EXPECT_TRUE(request.words.empty()) << c.line;
  }
}

}  // namespace
}  // namespace quill::cli
