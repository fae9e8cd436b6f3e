// The requests of `quill batch`: one input line each, as a CSV row under a header that names the
// options, or as one JSON object. Each becomes the words of its subcommand, so that the
// subcommand's own option rules judge it; a line that cannot become words carries the one-line
// reason instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::cli {

// One request: the subcommand and its options as words ("payment", "--rate", "7.5", ...), or,
// when `error` is not empty, why the line could not be read.
struct BatchRequest {
  std::vector<std::string> words;
  std::string error;
};

// The header names the columns: `command`, then options by name with or without the dashes,
// `_` standing for `-` (`per_year` is --per-year). A blank cell leaves its option out; a flag's
// cell is true, false, yes, no, 1 or 0; a repeatable option's cell holds its values separated by
// `;`. A cell quoted with `"` may hold commas and doubled quotes.
class CsvRequests {
 public:
  // Reads the header line; nullopt when it is good, else why not (an unknown or repeated name,
  // or no `command` column).
  std::optional<std::string> ReadHeader(std::string_view line);
  BatchRequest Read(std::string_view line) const;
  // The options of the columns in order, with their dashes; empty for the command column.
  const std::vector<std::string>& columns() const { return options_; }

 private:
  std::vector<std::string> options_;  // with dashes; empty for the command column
};

// One JSON object: "command" and the options by the same names as CSV columns; a value is a
// number, a string, true or false for a flag, null for left out, or an array of values for a
// repeatable option.
BatchRequest JsonRequest(std::string_view line);

// A cell without the blanks and tabs around it: what every reading of a request's cells takes.
std::string_view TrimmedCell(std::string_view cell);

// The cells of one CSV line; nullopt when a quoted cell does not end on the line.
std::optional<std::vector<std::string>> CsvCells(std::string_view line);

}  // namespace quill::cli
