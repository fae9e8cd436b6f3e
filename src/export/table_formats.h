// Reports as data: named values, rows of a table and totals, written as CSV (one header line,
// one line per row, LF line ends, RFC 4180 quoting where a text needs it) or as one JSON object
// {"inputs": {...}, "rows": [...], "totals": {...}}. Amounts have two decimals, rates three, and
// no thousands separators.
#pragma once

#include <string>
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

struct ReportTable {
  ReportFields inputs;
  std::vector<std::string> columns;
  std::vector<std::vector<ReportValue>> rows;
  ReportFields totals;
  std::vector<ReportSection> sections;
};

// The value as plain text: "869.01", "10.500", "360", "true", or the text itself; a list as
// its records' values, "a=1 b=2" each, separated by "; ".
std::string PlainText(const ReportValue& value);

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
