// The answers of `quill batch`: each request's subcommand answer, as that subcommand gives it,
// made into lines tagged with the request's line number in the input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_requests.h"
#include "cli/commands.h"

namespace quill::cli {

enum class BatchFormat { Csv, Jsonl };

// How a batch reads its requests and writes its answers.
struct BatchSettings {
  bool jsonInput = false;
  BatchFormat format = BatchFormat::Csv;
  bool totals = false;
  int jobs = 1;
  std::optional<std::string> config;  // for requests that name none
  long firstLine = 1;
};

// What a request is answered in: the subcommand's own format for the batch's, or JSON when only
// a schedule's totals are asked for (the totals are part of its JSON answer only).
std::string SubcommandFormat(BatchFormat format, bool totals);

// One request's answer. CSV answers come under a header: the writer puts a header line before
// an answer whose header differs from the one above it, so that a run of answers of one kind
// reads as one table. JSON lines have no header.
struct BatchAnswer {
  std::string header;  // CSV: "line,..." without the line end; empty for JSON lines
  std::string lines;   // every line ends with "\n"
  bool failed = false;
};

// The answer of request `line` from `result`, the subcommand's answer in SubcommandFormat(format,
// totals): its lines with the line number in front, or, with `totals` and an answer with rows,
// its inputs (JSON lines only) and totals in place of its rows. A failed command gives one line
// with its exit status and its one-line reason. A CSV batch asks an answer without rows for CSV
// again, since its JSON is not its CSV.
BatchAnswer MakeAnswer(long line, const CommandResult& result, BatchFormat format, bool totals);

// The answer of the request on input line `line` (CSV under `csv`'s header, or a JSON line), as
// its subcommand gives it.
BatchAnswer SubcommandAnswer(long line, std::string_view text, const BatchSettings& settings,
                             const CsvRequests& csv, ConfigurationTexts& texts);

// Appends a CSV answer's row with the line number (as text) in front.
void AppendAnswerRow(std::string_view number, std::string_view row, std::string& out);

// The answer line for a line that is not a request, or whose command failed.
BatchAnswer FailedAnswer(long line, int status, const std::string& reason, BatchFormat format);

// Whether a JSON answer is a table of rows (a schedule, the closing worksheet).
bool HasRows(const std::string& json);

// A cell as CSV writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& text);

// `text` as a JSON string, quotes included.
std::string JsonString(const std::string& text);

}  // namespace quill::cli
