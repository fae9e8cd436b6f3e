// The options of one subcommand: `--name value` pairs (and a few flags), read against the list
// of options the subcommand takes. Every fault is a UsageError whose text is the one line for
// standard error; the command line then exits 2 with nothing on standard output.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "loanmath/limits.h"

namespace quill::cli {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An answer that does not exist for these values: one line on standard error, exit 1.
struct NoAnswer : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One option a subcommand takes. Its texts are constants (or held for the whole run), so a
// command's table of options is built without copying any text.
struct OptionSpec {
  std::string_view name;         // with its dashes: "--amount"
  std::string_view value;        // what the value is, for --help ("AMOUNT"); empty for a flag
  std::string_view description;  // one line for --help
  bool repeatable = false;
};

class ConfigurationTexts;

class Arguments {
 public:
  // Reads `args` (the words after the subcommand). `--help` is recorded, not refused. An option
  // of `otherCommandsOptions` is refused as one this subcommand does not take, any other
  // unknown one as unknown.
  Arguments(std::string command, std::span<const std::string> args,
            const std::vector<OptionSpec>& specs,
            const std::vector<std::string_view>& otherCommandsOptions);

  const std::string& command() const { return command_; }
  bool help() const { return help_; }
  bool has(const std::string& name) const { return First(name) != nullptr; }
  bool flag(const std::string& name) const { return has(name); }
  // The text of an option given once, where it is kept; nullptr when it was left out.
  const std::string* given(std::string_view name) const;
  // The text of an option given once; nullopt when it was left out.
  std::optional<std::string> text(const std::string& name) const;
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> all(const std::string& name) const;

  // A plain decimal number (digits, one optional point, an optional leading minus); nullopt when
  // left out. `nan`, `inf`, exponents and trailing characters are refused.
  std::optional<double> number(const std::string& name) const;
  // The same, refusing a negative value and one above 10^12 (beyond it no schedule sums to the
  // cent).
  std::optional<double> amount(const std::string& name) const;
  // A rate or a share in percent: from 0 to 1000.
  std::optional<double> percent(const std::string& name) const;
  // A whole number from `low` to `high`.
  std::optional<int> whole(const std::string& name, int low, int high) const;

  // The error for option `name`: "quill CMD: NAME: REASON".
  UsageError Fault(const std::string& name, const std::string& reason) const;
  // The error for the command as a whole: "quill CMD: REASON".
  UsageError Fault(const std::string& reason) const;

  // Where the configuration file is read from: the file itself (nullptr, the default), or texts
  // read once for many runs.
  void ReadConfigurationFrom(ConfigurationTexts* texts) { texts_ = texts; }
  ConfigurationTexts* configurationTexts() const { return texts_; }

 private:
  std::string command_;
  bool help_ = false;
  ConfigurationTexts* texts_ = nullptr;
  // The options given, in the order given (a flag's value is empty). A subcommand takes a
  // handful, so a look along the list beats any map and allocates nothing of its own.
  struct Given {
    const OptionSpec* spec;
    std::string value;
  };
  std::vector<Given> given_;

  const Given* First(std::string_view name) const;
};

// Reads `text` as a plain decimal number; nullopt when it is not one.
std::optional<double> ParseDecimal(std::string_view text);

// The rules of the number options, for a value read without an Arguments (a batch's cell):
// each sets `value` and gives None, or gives what is wrong with the text. Arguments::number,
// amount, percent and whole apply the same rules.
enum class NumberFault { None, NotANumber, Negative, AboveAmount, AbovePercent, NotWhole };
NumberFault ReadNumber(std::string_view text, double& value);
NumberFault ReadAmount(std::string_view text, double& value);
NumberFault ReadPercent(std::string_view text, double& value);
NumberFault ReadWhole(std::string_view text, int low, int high, int& value);
// The reason after "NAME: " for `fault` of `text` (`low` and `high` for NotWhole).
std::string NumberFaultReason(NumberFault fault, std::string_view text, int low = 0, int high = 0);

// Splits "a,b,c" at the commas.
std::vector<std::string> SplitAt(const std::string& text, char separator);

}  // namespace quill::cli
