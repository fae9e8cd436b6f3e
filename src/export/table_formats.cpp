#include "export/table_formats.h"

#include <cstdio>

#include "screen/format.h"

namespace quill {

namespace {

std::string CsvField(const ReportValue& value) {
  std::string text = PlainText(value);
  if (value.kind != ReportValue::Kind::Text || text.find_first_of(",\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonObject(const ReportFields& fields);

std::string JsonValue(const ReportValue& value) {
  if (value.kind == ReportValue::Kind::List) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      out += (i == 0 ? "" : ", ") + JsonObject(value.items[i]);
    }
    return out + "]";
  }
  return value.kind == ReportValue::Kind::Text ? JsonString(value.text) : PlainText(value);
}

std::string JsonObject(const ReportFields& fields) {
  std::string out = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out += (i == 0 ? "" : ", ") + JsonString(fields[i].first) + ": " + JsonValue(fields[i].second);
  }
  return out + "}";
}

}  // namespace

std::string PlainText(const ReportValue& value) {
  switch (value.kind) {
    case ReportValue::Kind::Money:
      return FormatFixed(value.number, 0, 2);
    case ReportValue::Kind::Rate:
      return FormatFixed(value.number, 0, 3);
    case ReportValue::Kind::Whole:
      return FormatInteger(static_cast<long long>(value.number), 0);
    case ReportValue::Kind::Flag:
      return value.number != 0 ? "true" : "false";
    case ReportValue::Kind::List: {
      std::string out;
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        out += i == 0 ? "" : "; ";
        for (std::size_t f = 0; f < value.items[i].size(); ++f) {
          out += (f == 0 ? "" : " ") + value.items[i][f].first + "=" +
                 PlainText(value.items[i][f].second);
        }
      }
      return out;
    }
    default:
      return value.text;
  }
}

// Room for a table's text made once: a text grown by doubling would pass through copies of
// itself; room reserved and never written costs no memory (its pages are never touched).
std::size_t RoomFor(const ReportTable& table, std::size_t perCell) {
  std::size_t perRow = 2;
  for (const std::string& column : table.columns) {
    perRow += perCell + column.size();
  }
  return 1024 + table.rows.size() * perRow;
}

std::string Csv(const ReportTable& table) {
  std::string out;
  out.reserve(RoomFor(table, 24));
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    out += (i == 0 ? "" : ",") + table.columns[i];
  }
  out += '\n';
  for (const std::vector<ReportValue>& row : table.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      out += (i == 0 ? "" : ",") + CsvField(row[i]);
    }
    out += '\n';
  }
  return out;
}

namespace {

// [{column: value, ...}, ...], a row a line, appended to `out`.
void AppendJsonRows(std::string& out, const std::vector<std::string>& columns,
                    const std::vector<std::vector<ReportValue>>& rows) {
  out += "[";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ReportFields row;
    for (std::size_t i = 0; i < columns.size() && i < rows[r].size(); ++i) {
      row.emplace_back(columns[i], rows[r][i]);
    }
    out += (r == 0 ? "\n  " : ",\n  ") + JsonObject(row);
  }
  out += rows.empty() ? "]" : "\n]";
}

}  // namespace

std::string Json(const ReportTable& table) {
  std::string out;
  out.reserve(RoomFor(table, 32));
  out += "{\"inputs\": " + JsonObject(table.inputs) + ", \"rows\": ";
  AppendJsonRows(out, table.columns, table.rows);
  out += ", \"totals\": " + JsonObject(table.totals);
  for (const ReportSection& section : table.sections) {
    out += ", " + JsonString(section.name) + ": ";
    AppendJsonRows(out, section.columns, section.rows);
  }
  out += "}\n";
  return out;
}

std::string JsonAnswer(const ReportFields& inputs, const std::string& name,
                       const ReportValue& value) {
  return "{\"inputs\": " + JsonObject(inputs) + ", " + JsonString(name) + ": " + JsonValue(value) +
         "}\n";
}

std::string JsonAnswer(const ReportFields& inputs, const ReportFields& answers) {
  std::string out = "{\"inputs\": " + JsonObject(inputs);
  for (const auto& [name, value] : answers) {
    out += ", " + JsonString(name) + ": " + JsonValue(value);
  }
  return out + "}\n";
}

std::string JsonResults(const ReportFields& inputs, const ReportFields& results) {
  return "{\"inputs\": " + JsonObject(inputs) + ", \"results\": " + JsonObject(results) + "}\n";
}

}  // namespace quill
