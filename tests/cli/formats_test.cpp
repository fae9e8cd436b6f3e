// CSV and JSON writing: quoting, escaping, the decimals of each kind of value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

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

// SmallTable with its rows made while they are written, and an input, a cell or a total that
// is not finite where `bad` says.
ReportTable StreamedTable(const std::string& bad = "") {
  const double inf = std::numeric_limits<double>::infinity();
  ReportTable table = SmallTable();
  table.rows.clear();
  table.inputs.emplace_back("price", ReportValue::Money(bad == "price" ? inf : 1));
  table.rowCount = 2;
  table.writeRows = [bad, inf](TableWriter& out) {
    out.Text("Fees, other");
    out.Money(-0.004);
    out.Rate(434.5055);
    out.Whole(12);
    out.EndRow();
    out.Text("He said \"no\"");
    out.Money(bad == "amount" ? inf : 1234567.895);
    out.Rate(bad == "rate" ? -inf : 0);
    out.Whole(-3);
    out.EndRow();
  };
  table.totals.emplace_back("more", ReportValue::Money(bad == "more" ? std::nan("") : 0));
  return table;
}

TEST(ReportFormats, RowsWrittenAsTheyAreMadeReadAsRowsHeld) {
  ReportTable held = SmallTable();
  held.inputs.emplace_back("price", ReportValue::Money(1));
  held.totals.emplace_back("more", ReportValue::Money(0));
  EXPECT_EQ(TableText(StreamedTable(), TableForm::Csv, Figures::Refused), Csv(held));
  EXPECT_EQ(TableText(StreamedTable(), TableForm::Json, Figures::Refused), Json(held));
  EXPECT_EQ(TableText(StreamedTable(), TableForm::None, Figures::Refused), "");
  // A section's rows follow the totals in JSON, and a table without rows has an empty array.
  ReportTable empty = StreamedTable();
  empty.writeRows = [](TableWriter&) {};
  empty.rowCount = 0;
  empty.sections.push_back({"years", {"year"}, {{ReportValue::Whole(2027)}}});
  EXPECT_EQ(Json(empty),
            "{\"inputs\": {\"note\": \"say \\\"hi\\\"\\u000a\", \"flag\": true, \"price\": 1.00}, "
            "\"rows\": [], \"totals\": {\"total\": 1234567.90, \"more\": 0.00}, \"years\": [\n"
            "  {\"year\": 2027}\n]}\n");
}

TEST(ReportFormats, TheFirstFigureNotFiniteInInputsRowsTotalsIsNamedInEveryForm) {
  // Checked in the order inputs, rows, totals whatever the form writes: CSV has no totals, yet
  // a total that is not finite refuses it too.
  const std::pair<std::string, std::string> cases[] = {
      {"price", "price"}, {"amount", "amount"}, {"rate", "rate"}, {"more", "more"}};
  for (const auto& [bad, named] : cases) {
    for (const TableForm form : {TableForm::Csv, TableForm::Json, TableForm::None}) {
      SCOPED_TRACE(bad + " in form " + std::to_string(static_cast<int>(form)));
      try {
        TableText(StreamedTable(bad), form, Figures::Refused);
        ADD_FAILURE() << "answered";
      } catch (const NotFiniteFigure& figure) {
        EXPECT_EQ(figure.name, named);
      }
    }
  }
  // Written as they format when the figures are taken as they are (a printer's CSV).
  EXPECT_EQ(Csv(StreamedTable("amount")).substr(0, 23), "item,amount,rate,count\n");
}

}  // namespace
}  // namespace quill
