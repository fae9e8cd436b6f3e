// CSV and JSON writing: quoting, escaping, the decimals of each kind of value.
#include <gtest/gtest.h>

#include "export/table_formats.h"

namespace quill {
namespace {

// One table for both writers, with a value for each special case: quotes, a line break, a comma, a
// negative amount that rounds to zero, and numbers that need rounding.
ReportTable SmallTable() {
  ReportTable table;
  table.inputs = {{"note", ReportValue::Text("say \"hi\"\n")}, {"flag", ReportValue::Flag(true)}};
  table.columns = {"item", "amount", "rate", "count"};
  table.rows = {{ReportValue::Text("Fees, other"), ReportValue::Money(-0.004),
                 ReportValue::Rate(434.5055), ReportValue::Whole(12)},
                {ReportValue::Text("He said \"no\""), ReportValue::Money(1234567.895),
                 ReportValue::Rate(0), ReportValue::Whole(-3)}};
  table.totals = {{"total", ReportValue::Money(1234567.9)}};
  return table;
}

TEST(ReportFormats, CsvQuotesTextsThatNeedItAndWritesPlainNumbers) {
  // Inputs and totals do not appear in the CSV. A text with a comma or a quote is wrapped in
  // quotes and its inner quotes are doubled. -0.004 must come out as 0.00, without a minus sign.
  EXPECT_EQ(Csv(SmallTable()), "item,amount,rate,count\n"
                               "\"Fees, other\",0.00,434.506,12\n"
                               "\"He said \"\"no\"\"\",1234567.90,0.000,-3\n");
}

TEST(ReportFormats, JsonEscapesTextsAndKeepsTheColumnsAsKeys) {
  EXPECT_EQ(Json(SmallTable()),
            "{\"inputs\": {\"note\": \"say \\\"hi\\\"\\u000a\", \"flag\": true}, \"rows\": [\n"
            "  {\"item\": \"Fees, other\", \"amount\": 0.00, \"rate\": 434.506, \"count\": 12},\n"
            "  {\"item\": \"He said \\\"no\\\"\", \"amount\": 1234567.90, \"rate\": 0.000, "
            "\"count\": -3}\n"
            "], \"totals\": {\"total\": 1234567.90}}\n");
  // With no rows the brackets close on the same line, without the line breaks that surround real
  // rows.
  ReportTable empty;
  EXPECT_EQ(Json(empty), "{\"inputs\": {}, \"rows\": [], \"totals\": {}}\n");
  // A single answer stands under its own name beside the inputs, with no rows or totals.
  EXPECT_EQ(
      JsonAnswer({{"amount", ReportValue::Money(95000)}}, "payment", ReportValue::Money(869.01)),
      "{\"inputs\": {\"amount\": 95000.00}, \"payment\": 869.01}\n");
}

}  // namespace
}  // namespace quill
