// Reports as data: named values, rows of a table and totals, written as CSV (one header line,
// one line per row, LF line ends, RFC 4180 quoting where a text needs it) or as one JSON object
// {"inputs": {...}, "rows": [...], "totals": {...}}. Amounts have two decimals, rates three, and
// no thousands separators.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill {

struct ReportValue {
  enum class Kind { Money, Rate, Whole, Flag, Text, List };
  Kind kind = Kind::Money;
  double number = 0;
  std::string text;
  // A list of records, each named values: a repeatable option in an answer's inputs.
  std::vector<std::vector<std::pair<std::string, ReportValue>>> items;

  static ReportValue Money(double v) { return {Kind::Money, v, {}, {}}; }
  static ReportValue Rate(double v) { return {Kind::Rate, v, {}, {}}; }
  static ReportValue Whole(long long v) { return {Kind::Whole, static_cast<double>(v), {}, {}}; }
  static ReportValue Flag(bool v) { return {Kind::Flag, v ? 1.0 : 0.0, {}, {}}; }
  static ReportValue Text(std::string v) { return {Kind::Text, 0, std::move(v), {}}; }
  static ReportValue List(std::vector<std::vector<std::pair<std::string, ReportValue>>> v) {
    return {Kind::List, 0, {}, std::move(v)};
  }
};

using ReportFields = std::vector<std::pair<std::string, ReportValue>>;

// Rows of another kind that go with a table (a schedule's tax years): JSON writes them as one
// more array after the totals, named `name`.
struct ReportSection {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<ReportValue>> rows;
};

class TableWriter;

struct ReportTable {
  ReportFields inputs;
  std::vector<std::string> columns;
  std::vector<std::vector<ReportValue>> rows;
  // Rows made while they are written rather than held in `rows` (a schedule's payments): when
  // set, `writeRows` writes `rowCount` rows into the writer, each of them a cell per column and
  // then EndRow.
  std::function<void(TableWriter&)> writeRows;
  std::size_t rowCount = 0;
  ReportFields totals;
  std::vector<ReportSection> sections;
};

// A figure of an answer that is not finite (too large to compute) has no digits to print: the
// answer is refused, naming the figure (its column or its name among the inputs or totals).
struct NotFiniteFigure {
  std::string name;
};

// What a table's text is written as: CSV, JSON, or nothing at all (its figures only checked).
enum class TableForm { Csv, Json, None };
// Whether a figure that is not finite is refused (NotFiniteFigure) or written as it formats.
enum class Figures { Refused, AsTheyAre };

// Writes the cells of a table's rows straight into its text, one at a time, each checked as it
// is written when `figures` refuses the ones that are not finite.
class TableWriter {
 public:
  TableWriter(TableForm form, Figures figures, const std::vector<std::string>& columns,
              std::string& out)
      : form_(form), figures_(figures), columns_(columns), out_(out) {}

  void Money(double v);
  void Rate(double v);
  void Whole(long long v);
  void Text(std::string_view v);
  void Value(const ReportValue& value);
  // The row's cells are complete.
  void EndRow();

  std::size_t Rows() const { return rows_; }

 private:
  // Starts the next cell (the row first, if this is its first cell); false for a JSON cell past
  // the columns, which has no name to stand under.
  bool StartCell();
  void Figure(double v, const std::string& text);

  TableForm form_;
  Figures figures_;
  const std::vector<std::string>& columns_;
  std::string& out_;
  std::size_t cell_ = 0;
  std::size_t rows_ = 0;
};

// Throws NotFiniteFigure for the first of `fields` that is not finite.
void RequireFinite(const ReportFields& fields);

// The table's text in `form`: its inputs, each row, its totals and sections checked in this
// order when `figures` refuses those that are not finite, and the text made in one string whose
// room is reserved once.
std::string TableText(const ReportTable& table, TableForm form, Figures figures);

// The value as plain text: "869.01", "10.500", "360", "true", or the text itself; a list as
// its records' values, "a=1 b=2" each, separated by "; ".
std::string PlainText(const ReportValue& value);

// TableText with the figures as they are.
std::string Csv(const ReportTable& table);
// A list is a JSON array of objects.
std::string Json(const ReportTable& table);
// {"inputs": {...}, "<name>": value}: the answer of a one-value command.
std::string JsonAnswer(const ReportFields& inputs, const std::string& name,
                       const ReportValue& value);
// {"inputs": {...}, "<name>": value, "<name2>": value2, ...}: a one-value command's answer with
// the figures that go with it.
std::string JsonAnswer(const ReportFields& inputs, const ReportFields& answers);
// {"inputs": {...}, "results": {...}}: the answers of a window with several results.
std::string JsonResults(const ReportFields& inputs, const ReportFields& results);

}  // namespace quill
