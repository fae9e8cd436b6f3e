#include "cli/batch_answers.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cli/loan_engine.h"

#include "platform/shown_text.h"

namespace quill::cli {

namespace {

using Members = std::vector<std::pair<std::string_view, std::string_view>>;

// Where the JSON value starting at `at` ends: past its closing bracket, quote or last character.
std::size_t ValueEnd(std::string_view json, std::size_t at) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = at; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 0) {
          return i + 1;
        }
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) {
        return i;  // the end of the object or array holding a bare value
      }
      if (--depth == 0) {
        return i + 1;
      }
    } else if (depth == 0 && c == ',') {
      return i;
    }
  }
  return json.size();
}

std::size_t SkipBlanks(std::string_view json, std::size_t at) {
  while (at < json.size() && (json[at] == ' ' || json[at] == '\n' || json[at] == '\t')) {
    ++at;
  }
  return at;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// The members of the JSON object `json` (as the subcommands write it) as name (quotes included)
// and value text.
Members ObjectMembers(std::string_view json) {
  Members members;
  std::size_t at = SkipBlanks(json, 0);
  if (at >= json.size() || json[at] != '{') {
    return members;
  }
  at = SkipBlanks(json, at + 1);
  while (at < json.size() && json[at] == '"') {
    const std::size_t nameEnd = ValueEnd(json, at);
    const std::string_view name = json.substr(at, nameEnd - at);
    at = SkipBlanks(json, nameEnd);
    if (at >= json.size() || json[at] != ':') {
      break;
    }
    at = SkipBlanks(json, at + 1);
    const std::size_t valueEnd = ValueEnd(json, at);
    members.emplace_back(name, TrimEnd(json.substr(at, valueEnd - at)));
    at = SkipBlanks(json, valueEnd);
    if (at < json.size() && json[at] == ',') {
      at = SkipBlanks(json, at + 1);
    }
  }
  return members;
}

// The elements of the JSON array `json`.
std::vector<std::string_view> ArrayElements(std::string_view json) {
  std::vector<std::string_view> elements;
  std::size_t at = SkipBlanks(json, 0);
  if (at >= json.size() || json[at] != '[') {
    return elements;
  }
  at = SkipBlanks(json, at + 1);
  while (at < json.size() && json[at] != ']') {
    const std::size_t end = ValueEnd(json, at);
    elements.push_back(TrimEnd(json.substr(at, end - at)));
    at = SkipBlanks(json, end);
    if (at < json.size() && json[at] == ',') {
      at = SkipBlanks(json, at + 1);
    }
  }
  return elements;
}

const std::string_view* Member(const Members& members, std::string_view name) {
  for (const auto& [key, value] : members) {
    if (key.size() == name.size() + 2 && key.substr(1, name.size()) == name) {
      return &value;
    }
  }
  return nullptr;
}

// {"line": N, then the members, on one line.
void AppendJsonLine(long line, const Members& members, std::string& out) {
  out += "{\"line\": ";
  out += std::to_string(line);
  for (const auto& [name, value] : members) {
    out += ", ";
    out += name;
    out += ": ";
    // A value of several lines (the rows of a section such as tax_years) joins this one line:
    // the line breaks and their indent go, the subcommands' strings hold no raw line break.
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] != '\n') {
        out += value[i];
        continue;
      }
      while (i + 1 < value.size() && value[i + 1] == ' ') {
        ++i;
      }
    }
  }
  out += "}\n";
}

// A JSON value written by the subcommands as a CSV cell: a string unquoted (its escapes are
// only \" and \\ for the texts they write), anything else as written.
std::string CsvValue(std::string_view json) {
  if (json.size() < 2 || json.front() != '"') {
    return CsvCell(std::string(json));
  }
  std::string text;
  for (std::size_t i = 1; i + 1 < json.size(); ++i) {
    if (json[i] == '\\' && i + 2 < json.size()) {
      ++i;
    }
    text.push_back(json[i]);
  }
  return CsvCell(text);
}

BatchAnswer JsonAnswer(long line, const std::string& json, bool totals) {
  BatchAnswer answer;
  Members members = ObjectMembers(json);
  const std::string_view* rows = Member(members, "rows");
  if (rows == nullptr) {
    AppendJsonLine(line, members, answer.lines);
  } else if (totals) {
    std::erase_if(members, [](const auto& member) { return member.first == "\"rows\""; });
    AppendJsonLine(line, members, answer.lines);
  } else {
    for (const std::string_view row : ArrayElements(*rows)) {
      AppendJsonLine(line, ObjectMembers(row), answer.lines);
    }
  }
  return answer;
}

// A CSV answer: its header line and every row, each with the line number in front.
BatchAnswer CsvAnswer(long line, std::string_view csv) {
  BatchAnswer answer;
  const std::string number = std::to_string(line);
  // Room for every row and its number at once: a schedule's rows are held until written, so
  // the room doubled on the way would be held with them.
  answer.lines.reserve(csv.size() +
                       static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) *
                           (number.size() + 1));
  bool header = true;
  while (!csv.empty()) {
    const std::size_t end = csv.find('\n');
    const std::string_view row = csv.substr(0, end);
    csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
    if (header) {
      answer.header = "line," + std::string(row);
      header = false;
      continue;
    }
    AppendAnswerRow(number, row, answer.lines);
  }
  return answer;
}

// The totals of a JSON answer with rows, as one CSV row under their names.
BatchAnswer CsvTotals(long line, const std::string& json) {
  BatchAnswer answer;
  const Members members = ObjectMembers(json);
  answer.header = "line";
  answer.lines = std::to_string(line);
  if (const std::string_view* totals = Member(members, "totals")) {
    for (const auto& [name, value] : ObjectMembers(*totals)) {
      answer.header += ",";
      answer.header += name.substr(1, name.size() - 2);
      answer.lines += ",";
      answer.lines += CsvValue(value);
    }
  }
  answer.lines += "\n";
  return answer;
}

}  // namespace

std::string SubcommandFormat(BatchFormat format, bool totals) {
  return format == BatchFormat::Jsonl || totals ? "json" : "csv";
}

bool HasRows(const std::string& json) { return Member(ObjectMembers(json), "rows") != nullptr; }

BatchAnswer MakeAnswer(long line, const CommandResult& result, BatchFormat format, bool totals) {
  if (result.code != 0) {
    return FailedAnswer(line, result.code, std::string(TrimEnd(result.err)), format);
  }
  if (format == BatchFormat::Jsonl) {
    return JsonAnswer(line, result.out, totals);
  }
  return totals ? CsvTotals(line, result.out) : CsvAnswer(line, result.out);
}

BatchAnswer SubcommandAnswer(long line, std::string_view text, const BatchSettings& settings,
                             const CsvRequests& csv, ConfigurationTexts& texts) {
  BatchRequest parsed = settings.jsonInput ? JsonRequest(text) : csv.Read(text);
  if (!parsed.error.empty()) {
    return FailedAnswer(line, 2, parsed.error, settings.format);
  }
  std::vector<std::string>& words = parsed.words;
  if (settings.config && std::find(words.begin(), words.end(), "--config") == words.end()) {
    words.insert(words.end(), {"--config", *settings.config});
  }
  words.insert(words.end(), {"--format", SubcommandFormat(settings.format, settings.totals)});
  CommandResult result = RunSubcommand(words, &texts);
  if (result.code == 0 && settings.format == BatchFormat::Csv && settings.totals &&
      !HasRows(result.out)) {
    words.back() = "csv";  // no rows, so no totals: the answer as CSV gives it
    result = RunSubcommand(words, &texts);
    return MakeAnswer(line, result, settings.format, false);
  }
  return MakeAnswer(line, result, settings.format, settings.totals);
}

void AppendAnswerRow(std::string_view number, std::string_view row, std::string& out) {
  out += number;
  out += ',';
  out += row;
  out += '\n';
}

BatchAnswer FailedAnswer(long line, int status, const std::string& reason, BatchFormat format) {
  BatchAnswer answer;
  answer.failed = true;
  if (format == BatchFormat::Jsonl) {
    answer.lines = "{\"line\": " + std::to_string(line) +
                   ", \"status\": " + std::to_string(status) +
                   ", \"error\": " + JsonString(reason) + "}\n";
  } else {
    answer.header = "line,status,error";
    answer.lines =
        std::to_string(line) + "," + std::to_string(status) + "," + CsvCell(reason) + "\n";
  }
  return answer;
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) {
    return text;
  }
  std::string out = "\"";
  for (const char c : text) {
    out += c == '"' ? "\"\"" : std::string(1, c);
  }
  return out + "\"";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace quill::cli
