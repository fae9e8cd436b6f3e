/*
 * Writes report tables and single answers as CSV or JSON text. TableText lays out the whole and
 * passes the rows to a TableWriter, which counts cells and rows to place separators, braces and
 * column names; the rows come either from the table's callback or from its stored cells. PlainText
 * gives the bare form of a value for both formats, and CsvField and JsonString add the quoting.
 * When figures are to be refused, the first one that is not finite ends the work with a
 * NotFiniteFigure naming its field or column.
 */
#include "export/table_formats.h"

#include <cmath>
#include <cstdio>

#include "screen/format.h"

namespace quill {

namespace {

std::string CsvField(const ReportValue& value) {
  std::string text = PlainText(value);
  // A text with a comma, a quote or a line break is put in quotes and its inner quotes are
  // doubled: 5" pipe becomes "5"" pipe".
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

// Declared ahead because JsonValue and JsonObject call each other for nested lists.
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
    // A list is flattened into one text, its entries parted by semicolons: two entries of a year
    // and a rate read "year=1 rate=5.000; year=2 rate=5.250".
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

void RequireFinite(const ReportFields& fields) {
  for (const auto& [name, value] : fields) {
    if (value.kind != ReportValue::Kind::Text && !std::isfinite(value.number)) {
      throw NotFiniteFigure{name};
    }
  }
}

// Writes what stands before a cell and tells the caller whether to append the value. The first
// JSON cell also opens the row's brace. Cells beyond the named columns are dropped in JSON, which
// has no key for them, but CSV still writes them. Without a form the cell is only counted.
bool TableWriter::StartCell() {
  if (cell_ == 0) {
    out_ += form_ == TableForm::Json ? (rows_ == 0 ? "\n  {" : ",\n  {") : "";
  }
  const std::size_t cell = cell_++;
  if (form_ == TableForm::Csv) {
    out_ += cell == 0 ? "" : ",";
  } else if (form_ == TableForm::Json) {
    if (cell >= columns_.size()) {
      return false;
    }
    out_ += (cell == 0 ? "" : ", ") + JsonString(columns_[cell]) + ": ";
  }
  return form_ != TableForm::None;
}

void TableWriter::Figure(double v, const std::string& text) {
  // The check must precede StartCell, which moves `cell_` on to the next column and would make the
  // error name the wrong one.
  if (figures_ == Figures::Refused && !std::isfinite(v) && cell_ < columns_.size()) {
    throw NotFiniteFigure{columns_[cell_]};
  }
  if (StartCell()) {
    out_ += text;
  }
}

void TableWriter::Money(double v) {
  // Without a form no text is made, yet Figure still checks the number, so a table can be tested
  // for figures that are not finite without being written.
  Figure(v, form_ == TableForm::None ? std::string() : FormatFixed(v, 0, 2));
}

void TableWriter::Rate(double v) {
  Figure(v, form_ == TableForm::None ? std::string() : FormatFixed(v, 0, 3));
}

void TableWriter::Whole(long long v) {
  if (StartCell()) {
    out_ += FormatInteger(v, 0);
  }
}

void TableWriter::Text(std::string_view v) {
  if (StartCell()) {
    out_ += form_ == TableForm::Json ? JsonString(std::string(v))
                                     : CsvField(ReportValue::Text(std::string(v)));
  }
}

void TableWriter::Value(const ReportValue& value) {
  if (value.kind == ReportValue::Kind::Text || value.kind == ReportValue::Kind::List) {
    if (StartCell()) {
      out_ += form_ == TableForm::Json ? JsonValue(value) : CsvField(value);
    }
  } else {
    Figure(value.number, form_ == TableForm::None ? std::string() : PlainText(value));
  }
}

void TableWriter::EndRow() {
  if (form_ == TableForm::Json) {
    // A row without cells never had its brace opened by StartCell, so the whole empty object is
    // written here.
    out_ += cell_ == 0 ? (rows_ == 0 ? "\n  {}" : ",\n  {}") : "}";
  } else if (form_ == TableForm::Csv) {
    out_ += '\n';
  }
  cell_ = 0;
  ++rows_;
}

namespace {

// Room for a table's text made once: a text grown by doubling would pass through copies of
// itself; room reserved and never written costs no memory (its pages are never touched).
std::size_t RoomFor(const ReportTable& table, std::size_t perCell) {
  std::size_t perRow = 2;
  for (const std::string& column : table.columns) {
    perRow += perCell + column.size();
  }
  // For 360 payments in the six basic columns as CSV, a row is reckoned at 2 + 6 * 24 + 61 = 207
  // characters, which makes 1024 + 360 * 207 = 75544. It is an estimate only; a longer text still
  // grows.
  const std::size_t rows = table.writeRows ? table.rowCount : table.rows.size();
  return 1024 + rows * perRow;
}

// The rows of a table or of one of its sections, as JSON [{column: value, ...}, ...] (a row a
// line) or as CSV lines.
void WriteRows(const ReportTable* table, const std::vector<std::string>& columns,
               const std::vector<std::vector<ReportValue>>& rows, TableForm form, Figures figures,
               std::string& out) {
  TableWriter writer(form, figures, columns, out);
  out += form == TableForm::Json ? "[" : "";
  // A table with a callback has its stored rows ignored. Sections pass a null table and so use
  // `rows`.
  if (table != nullptr && table->writeRows) {
    table->writeRows(writer);
  } else {
    for (const std::vector<ReportValue>& row : rows) {
      for (const ReportValue& cell : row) {
        writer.Value(cell);
      }
      writer.EndRow();
    }
  }
  // The row count keeps an empty JSON table as "[]" on one line.
  out += form != TableForm::Json ? "" : writer.Rows() == 0 ? "]" : "\n]";
}

void CheckedFields(const ReportFields& fields, Figures figures) {
  if (figures == Figures::Refused) {
    RequireFinite(fields);
  }
}

}  // namespace

std::string TableText(const ReportTable& table, TableForm form, Figures figures) {
  std::string out;
  if (form != TableForm::None) {
    out.reserve(RoomFor(table, form == TableForm::Json ? 32 : 24));
  }
  // Inputs, rows and totals are checked in this order, so the first bad figure in that order is
  // the one reported.
  CheckedFields(table.inputs, figures);
  if (form == TableForm::Csv) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      out += (i == 0 ? "" : ",") + table.columns[i];
    }
    out += '\n';
  } else if (form == TableForm::Json) {
    out += "{\"inputs\": " + JsonObject(table.inputs) + ", \"rows\": ";
  }
  WriteRows(&table, table.columns, table.rows, form, figures, out);
  // Totals are checked for CSV too, although its text does not show them.
  CheckedFields(table.totals, figures);
  if (form != TableForm::Json) {
    return out;  // CSV has the rows alone
  }
  out += ", \"totals\": " + JsonObject(table.totals);
  for (const ReportSection& section : table.sections) {
    // A section's name becomes a key beside "inputs", "rows" and "totals", so it should differ
    // from those.
    out += ", " + JsonString(section.name) + ": ";
    WriteRows(nullptr, section.columns, section.rows, form, figures, out);
  }
  out += "}\n";
  return out;
}

std::string Csv(const ReportTable& table) {
  return TableText(table, TableForm::Csv, Figures::AsTheyAre);
}

std::string Json(const ReportTable& table) {
  return TableText(table, TableForm::Json, Figures::AsTheyAre);
}

// Gives one named value beside the inputs: {"inputs": {...}, "name": value}. The form below puts
// several answers at that same level, whereas JsonResults nests them under "results". None of the
// three checks for finite figures; RequireFinite does that separately.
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
