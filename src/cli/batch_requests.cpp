/*
 * Turns one line of batch input into the words of a subcommand, or into a reason why it cannot. A
 * CSV line is cut by CsvCells and matched by position to the options ReadHeader stored, so an
 * accepted header must come before any Read; a JSON line is parsed whole by JsonLine. Both then go
 * through StartRequest, which puts the command first in the words, and AddOption, which needs it
 * there to look up each option's shape. A request returned from either path has words or an error,
 * never both.
 */
#include "cli/batch_requests.h"

#include <algorithm>
#include <cstdint>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace quill::cli {

// The result is a view into the caller's characters and lies within the cell even when nothing is
// left, which TrimInPlace needs for its offsets. Only spaces and tabs count as blank, so a
// carriage return stays.
std::string_view TrimmedCell(std::string_view cell) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!cell.empty() && blank(cell.front())) {
    cell.remove_prefix(1);
  }
  while (!cell.empty() && blank(cell.back())) {
    cell.remove_suffix(1);
  }
  return cell;
}

namespace {

// A value as a line gives it: the text of a cell, number or string, a JSON true or false, or a
// JSON array's values.
struct Given {
  // Text is also the kind of a JSON number and of a null, since neither changes the default;
  // `list` is filled only for List.
  enum class Kind { Text, True, False, List } kind = Kind::Text;
  std::string text;
  std::vector<std::string> list;
};

// "per_year" and "--per-year" both name --per-year.
std::string OptionName(std::string_view name) {
  // The dashes come off before the underscores are replaced and go back on at the end. An empty
  // name becomes "--", which is why ReadHeader tests the name itself for being empty.
  std::string option(name.starts_with("--") ? name.substr(2) : name);
  std::replace(option.begin(), option.end(), '_', '-');
  return "--" + option;
}

// The same, on a cell of its own, without a copy.
void TrimInPlace(std::string& text) {
  const std::string_view trimmed = TrimmedCell(text);
  // The tail is cut first, while offsets from the front still hold: in "  ab " everything from 4
  // goes, then the first 2 characters.
  text.erase(static_cast<std::size_t>(trimmed.data() + trimmed.size() - text.data()));
  text.erase(0, static_cast<std::size_t>(trimmed.data() - text.data()));
}

// The match is exact and case-sensitive: "True" gives nullopt, which AddOption reports as an
// error.
std::optional<bool> Truth(const std::string& text) {
  if (text == "true" || text == "yes" || text == "1") {
    return true;
  }
  if (text == "false" || text == "no" || text == "0") {
    return false;
  }
  return std::nullopt;
}

// Adds `option` with what the line gives for it to the request's words. What the command does
// not take is passed on as given, so that the command refuses it as it would on the command line.
void AddOption(const std::string& option, const Given& given, BatchRequest& request) {
  // This refers to an element of request.words, so it must not be used after a push_back below,
  // which may move the elements.
  const std::string& command = request.words.front();
  if (option == "--format") {
    request.error = "quill batch: the answers' format is quill batch's --format, not an option";
    return;
  }
  const std::optional<OptionShape> shape = ShapeOfOption(command, option);
  std::vector<std::string>& words = request.words;
  // A flag has no value word: true adds the option alone and false adds nothing. A list leaves
  // `on` unset and so becomes the error.
  if (shape && shape->flag) {
    std::optional<bool> on;
    if (given.kind == Given::Kind::True || given.kind == Given::Kind::False) {
      on = given.kind == Given::Kind::True;
    } else if (given.kind == Given::Kind::Text) {
      on = Truth(given.text);
    }
    if (!on) {
      request.error = "quill " + command + ": " + option + ": takes true or false";
    } else if (*on) {
      words.push_back(option);
    }
    return;
  }
  if (given.kind == Given::Kind::Text && !(shape && shape->repeatable)) {
    words.push_back(option);  // the one value, as given
    words.push_back(given.text);
    return;
  }
  std::vector<std::string> values;
  switch (given.kind) {
    case Given::Kind::List:
      values = given.list;
      break;
    case Given::Kind::True:
    case Given::Kind::False:
      // The option is no flag here, so the truth value is passed on as an ordinary word for the
      // command to judge.
      values.push_back(given.kind == Given::Kind::True ? "true" : "false");
      break;
    case Given::Kind::Text:
      if (shape && shape->repeatable) {
        // One text can carry several values: "12=100;24=50" becomes the option with 12=100, then
        // the option again with 24=50. A JSON string is split just as a CSV cell is.
        values = SplitAt(given.text, ';');
      } else {
        values.push_back(given.text);
      }
      break;
  }
  // An empty JSON array adds no words, which leaves the option out.
  for (const std::string& value : values) {
    words.push_back(option);
    words.push_back(value);
  }
}

// The command of a request, checked before its options are read.
bool StartRequest(const std::string& command, BatchRequest& request) {
  if (command.empty()) {
    request.error = "quill batch: no command";
    return false;
  }
  // RunSubcommand dereferences the lookup of the first word, so a name must be known before it
  // becomes words.
  if (!IsSubcommand(command)) {
    request.error = "quill batch: unknown command '" + command + "'";
    return false;
  }
  request.words.push_back(command);
  return true;
}

// ---- JSON ----

class JsonLine {
 public:
  // Only a view is kept, so the line must outlive the reader. All the methods below move the
  // single position at_ forward through it.
  explicit JsonLine(std::string_view text) : text_(text) {}

  // Reads the object into `request`; false with request.error set when the line is no object of
  // the kind a request is.
  bool ReadObject(BatchRequest& request) {
    // The members are collected first because "command" may stand anywhere in the object, while
    // AddOption needs the command before any option.
    std::vector<std::pair<std::string, Given>> members;
    std::optional<std::string> command;
    if (!Expect('{')) {
      return Fail(request, "not a JSON object");
    }
    if (!Peek('}')) {
      do {
        std::string name;
        Given value;
        bool null = false;
        if (!String(name) || !Expect(':') || !Value(value, null, true)) {
          return Fail(request, "not a JSON object of names and values");
        }
        if (name == "command") {
          // A number passes this test as text and is then looked up as a command name; a null
          // passes with empty text and ends as "no command".
          if (value.kind != Given::Kind::Text) {
            return Fail(request, "the command is not a string");
          }
          command = value.text;
        } else if (!null) {
          members.emplace_back(name, std::move(value));
        }
      } while (Expect(','));
    }
    // Only blanks may follow the closing brace. A comma before it has already failed, since the
    // loop then expects another name.
    if (!Expect('}') || !AtEnd()) {
      return Fail(request, "not a JSON object of names and values");
    }
    if (!StartRequest(command.value_or(""), request)) {
      return false;
    }
    for (const auto& [name, value] : members) {
      AddOption(OptionName(name), value, request);
      if (!request.error.empty()) {
        return false;
      }
    }
    return true;
  }

 private:
  bool Fail(BatchRequest& request, const std::string& reason) {
    request.words.clear();
    request.error = "quill batch: " + reason;
    return false;
  }
  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
      ++at_;
    }
  }
  // Blanks are consumed even when the answer is false, but the character itself is not. Expect
  // moves past it only on a match, so callers can use it to test for an optional comma or bracket.
  bool Peek(char c) {
    SkipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Expect(char c) {
    if (!Peek(c)) {
      return false;
    }
    ++at_;
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }
  // A mismatch moves past blanks only, so Value can try one word after another. What follows the
  // word is not looked at here: "truex" fails later, where the caller wants a comma or a closing
  // bracket.
  bool Word(std::string_view word) {
    SkipBlanks();
    if (text_.substr(at_, word.size()) != word) {
      return false;
    }
    at_ += word.size();
    return true;
  }
  // The leading byte carries the high bits and each further byte six more: 0xE9 becomes C3 A9.
  // String passes no surrogates and nothing above 0x10FFFF, so four bytes are enough.
  static void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  bool Hex4(std::uint32_t& code) {
    // All four digits must be present before any is read, which keeps at_ within the text; "00e9"
    // gives 0xE9.
    if (at_ + 4 > text_.size()) {
      return false;
    }
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }
  // The characters are appended to `out`, so callers hand in an empty string. Running out of text
  // before the closing quote is a failure.
  bool String(std::string& out) {
    if (!Expect('"')) {
      return false;
    }
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') {
        return true;
      }
      // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
      // UTF-8 text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) {
        return false;
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) {
        return false;
      }
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!Hex4(code)) {
            return false;
          }
          // A character above 0xFFFF comes as two escapes, ten bits in each: D83D and DE00 give
          // 0x10000 + 0xF400 + 0x200 = 0x1F600.
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000) {
              return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            // The second half of a pair without its first half names no character.
            return false;
          }
          AppendUtf8(code, out);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  // A JSON number, kept as written: the command reads it by its own rules.
  bool Number(std::string& out) {
    SkipBlanks();
    const std::size_t start = at_;
    // Moves past a run of digits and tells whether there was at least one, so "-", "7." and "1e"
    // all fail.
    const auto digits = [this] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
        ++at_;
      }
      return at_ > from;
    };
    if (at_ < text_.size() && text_[at_] == '-') {
      ++at_;
    }
    if (!digits()) {
      return false;
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) {
        return false;
      }
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
        ++at_;
      }
      if (!digits()) {
        return false;
      }
    }
    out = std::string(text_.substr(start, at_ - start));
    return true;
  }
  // A string, number, true, false or null; an array of those (not nested) when `arrays`.
  bool Value(Given& value, bool& null, bool arrays) {
    // The alternatives are tried in turn, each leaving a value that is not its own untouched for
    // the next. Number comes last and therefore also rejects whatever nothing else recognised.
    null = false;
    if (Peek('"')) {
      return String(value.text);
    }
    if (Word("true")) {
      value.kind = Given::Kind::True;
      return true;
    }
    if (Word("false")) {
      value.kind = Given::Kind::False;
      return true;
    }
    if (Word("null")) {
      null = true;
      return true;
    }
    if (arrays && Expect('[')) {
      value.kind = Given::Kind::List;
      if (Expect(']')) {
        return true;
      }
      do {
        Given item;
        bool itemNull = false;
        // The inner call does not allow arrays, so a nested "[" falls through to Number and fails,
        // and recursion stops at one level. Items must be strings or numbers.
        if (!Value(item, itemNull, false) || itemNull || item.kind != Given::Kind::Text) {
          return false;
        }
        value.list.push_back(std::move(item.text));
      } while (Expect(','));
      return Expect(']');
    }
    return Number(value.text);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<std::string>> CsvCells(std::string_view line) {
  // There is a cell from the start, so an empty line yields one empty cell rather than none.
  std::vector<std::string> cells(1);
  // An upper bound: commas inside quotes are counted too but start no cell.
  cells.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
  bool quoted = false;
  std::size_t i = 0;
  while (i < line.size()) {
    // The plain characters up to the next one that means something here go in as one run.
    std::size_t stop = i;
    if (quoted) {
      // Inside quotes only another quote matters. The line "a,b""c",d gives the cells a,b"c and d:
      // the first comma is plain text, the doubled quote becomes one, and the comma after the
      // closing quote starts a new cell.
      stop = line.find('"', i);
    } else {
      while (stop < line.size() && line[stop] != ',' && line[stop] != '"') {
        ++stop;  // a plain look at each byte: find_first_of searches the set for every one
      }
      stop = stop < line.size() ? stop : std::string_view::npos;
    }
    cells.back().append(line.substr(i, stop == std::string_view::npos ? stop : stop - i));
    if (stop == std::string_view::npos) {
      break;
    }
    i = stop + 1;
    if (quoted) {
      // Two quotes in a row stand for one and keep the cell quoted; a single one ends the quoting,
      // and any text after it still joins the same cell.
      if (i < line.size() && line[i] == '"') {
        cells.back().push_back('"');
        ++i;
      } else {
        quoted = false;
      }
    } else if (line[stop] == ',') {
      cells.emplace_back();
    } else {
      quoted = true;
    }
  }
  if (quoted) {
    return std::nullopt;
  }
  return cells;
}

std::optional<std::string> CsvRequests::ReadHeader(std::string_view line) {
  const std::optional<std::vector<std::string>> cells = CsvCells(line);
  if (!cells) {
    return "a quoted name does not end on the line";
  }
  // A second header replaces the first. When a name is refused, options_ holds just the columns
  // before it, so the object is fit for Read only after nullopt.
  options_.clear();
  bool command = false;
  for (const std::string& cell : *cells) {
    const std::string name(TrimmedCell(cell));
    if (name == "command") {
      if (command) {
        return "the column 'command' is named twice";
      }
      command = true;
      // The empty string marks the command column. It cannot be confused with an option, as those
      // start with "--", and Read finds the column by searching for it.
      options_.emplace_back();
      continue;
    }
    const std::string option = OptionName(name);
    // An option of any command will do, because each line may name a different command. One that
    // does not fit a line's command is passed on by AddOption for that command to refuse, unless
    // its cell is blank.
    if (name.empty() || !IsAnyCommandsOption(option)) {
      return "'" + name + "' names no option of any command";
    }
    if (option == "--format") {
      return "the answers' format is quill batch's --format, not a column";
    }
    // Names are compared in their dashed form, so "per_year" and "--per-year" count as the same
    // column.
    if (std::find(options_.begin(), options_.end(), option) != options_.end()) {
      return "the column '" + name + "' is named twice";
    }
    options_.push_back(option);
  }
  if (!command) {
    return "no column 'command'";
  }
  return std::nullopt;
}

BatchRequest CsvRequests::Read(std::string_view line) const {
  BatchRequest request;
  std::optional<std::vector<std::string>> cells = CsvCells(line);
  if (!cells) {
    request.error = "quill batch: a quoted cell does not end on the line";
    return request;
  }
  // With equal counts, one index serves both the cells and options_ below.
  if (cells->size() != options_.size()) {
    request.error = "quill batch: " + std::to_string(cells->size()) +
                    " cells where the header names " + std::to_string(options_.size());
    return request;
  }
  const std::size_t commandColumn =
      static_cast<std::size_t>(std::find(options_.begin(), options_.end(), "") - options_.begin());
  for (std::string& cell : *cells) {
    // All cells are trimmed before any is tested for being empty, so a cell of spaces counts as
    // blank, even a quoted one.
    TrimInPlace(cell);
  }
  request.words.reserve(2 * cells->size() + 4);  // room for the words batch adds, too
  if (!StartRequest((*cells)[commandColumn], request)) {
    return request;
  }
  for (std::size_t i = 0; i < cells->size(); ++i) {
    if (i == commandColumn || (*cells)[i].empty()) {
      continue;  // a blank cell: the option's default
    }
    Given given;
    given.text = std::move((*cells)[i]);
    AddOption(options_[i], given, request);
    if (!request.error.empty()) {
      // The command and earlier options are already in the words by now; they go, so that a
      // refused line leaves nothing to run.
      request.words.clear();
      return request;
    }
  }
  return request;
}

BatchRequest JsonRequest(std::string_view line) {
  BatchRequest request;
  // The returned bool can be ignored because every failure also sets request.error. The words are
  // cleared below for errors from AddOption, which leaves them in place.
  JsonLine(line).ReadObject(request);
  if (!request.error.empty()) {
    request.words.clear();
  }
  return request;
}

}  // namespace quill::cli
