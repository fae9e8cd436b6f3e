/*
 * Turns the words after a subcommand into a list of given options, then reads their values as text
 * or as numbers within limits. The constructor matches each word against the option table and
 * throws on the first one that does not fit, while number values are checked only when a getter
 * asks for them. The getters search the list by name, and the number getters share their rules
 * with the free Read functions. The list points into the option table, which must therefore
 * outlive the Arguments object.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quill::cli {

namespace {

// The result points into `specs` and is valid only while that vector stays unchanged.
const OptionSpec* Find(const std::vector<OptionSpec>& specs, std::string_view name) {
  for (const OptionSpec& spec : specs) {
    if (spec.name == name) {
      return &spec;
    }
  }
  return nullptr;
}

}  // namespace

// The shape is checked by hand first because std::from_chars also accepts exponents, "inf" and
// "nan". "-.5" passes; "+5", "1e3", "1.2.3", "-" and an empty text do not.
std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  int digits = 0;
  int points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && points == 0) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  // The nearest double, as strtod gives it, without its locale and its copying.
  double value = 0;
  const std::from_chars_result read =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The scan sets no limit on length, so several hundred digits can still be out of a double's
  // range; such a text counts as no number.
  if (read.ec != std::errc{} || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value == 0 ? 0.0 : value;  // no negative zero
}

// Gives one part more than there are separators and keeps empty parts: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

Arguments::Arguments(std::string command, std::span<const std::string> args,
                     const std::vector<OptionSpec>& specs,
                     const std::vector<std::string_view>& otherCommandsOptions)
    : command_(std::move(command)) {
  // A word adds at most one entry, so the list does not grow past this room.
  given_.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Reading goes on after the help flag, so a wrong option beside it still throws.
    if (word == "--help" || word == "-h") {
      help_ = true;
      continue;
    }
    // An option's separate value is consumed along with the option below, so a word without a dash
    // here belongs to none.
    if (!word.starts_with("-")) {
      throw Fault("unexpected argument '" + word + "' (see quill " + command_ + " --help)");
    }
    // --name=value is the same as --name value.
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    // Only the first '=' divides: "--config=a=b" has the value "a=b". Without one, `equals` is
    // npos and the name is the whole word.
    const std::string_view name = std::string_view(word).substr(0, equals);
    const OptionSpec* spec = Find(specs, name);
    if (spec == nullptr) {
      const std::string named(name);
      if (std::find(otherCommandsOptions.begin(), otherCommandsOptions.end(), named) !=
          otherCommandsOptions.end()) {
        throw Fault(named, "not an option of " + command_ + " (see quill " + command_ + " --help)");
      }
      throw Fault("unknown option " + named + " (see quill " + command_ + " --help)");
    }
    // `given_` holds only the options read before this word, so a match means a repeat.
    if (!spec->repeatable && First(spec->name) != nullptr) {
      throw Fault(std::string(spec->name), "given more than once");
    }
    if (spec->value.empty()) {
      if (equals != std::string::npos) {
        throw Fault(std::string(spec->name), "takes no value");
      }
      given_.push_back({spec, {}});
      continue;
    }
    // "--name=" gives an empty value here and does not take the next word.
    if (equals != std::string::npos) {
      given_.push_back({spec, word.substr(equals + 1)});
      continue;
    }
    if (i + 1 >= args.size()) {
      throw Fault(std::string(spec->name), "needs a value (" + std::string(spec->value) + ")");
    }
    // The next word is taken whatever it looks like, so "--rate -5" passes -5 on to the number
    // rules. The increment keeps the loop from reading it again as an option.
    given_.push_back({spec, args[++i]});
  }
}

// For a repeatable option this is the earliest entry; `all` collects the rest.
const Arguments::Given* Arguments::First(std::string_view name) const {
  for (const Given& given : given_) {
    if (given.spec->name == name) {
      return &given;
    }
  }
  return nullptr;
}

std::optional<std::string> Arguments::text(const std::string& name) const {
  const Given* given = First(name);
  if (given == nullptr) {
    return std::nullopt;
  }
  return given->value;
}

// Gives an empty vector when the option was left out.
std::vector<std::string> Arguments::all(const std::string& name) const {
  std::vector<std::string> values;
  for (const Given& given : given_) {
    if (given.spec->name == name) {
      values.push_back(given.value);
    }
  }
  return values;
}

namespace {

// A value read from an option's text by one of the rules below, or the fault of its text.
template <class Read>
std::optional<double> Checked(const Arguments& args, const std::string& name, const Read& read) {
  const std::string* text = args.given(name);  // read where it is, not copied
  if (text == nullptr) {
    return std::nullopt;
  }
  double value = 0;
  // The reader passed in sets the limits; its fault becomes a UsageError naming the option, so a
  // caller sees nullopt only for an option left out.
  if (const NumberFault fault = read(*text, value); fault != NumberFault::None) {
    throw args.Fault(name, NumberFaultReason(fault, *text));
  }
  return value;
}

}  // namespace

// `value` is left as it was when the text is not a number.
NumberFault ReadNumber(std::string_view text, double& value) {
  const std::optional<double> number = ParseDecimal(text);
  if (!number) {
    return NumberFault::NotANumber;
  }
  value = *number;
  return NumberFault::None;
}

// `value` is set before the limits are tested, so after a Negative or AboveAmount fault it holds
// the refused number; use it only on None.
NumberFault ReadAmount(std::string_view text, double& value) {
  if (const NumberFault fault = ReadNumber(text, value); fault != NumberFault::None) {
    return fault;
  }
  if (value < 0) {
    return NumberFault::Negative;
  }
  return value > kMaxAmount ? NumberFault::AboveAmount : NumberFault::None;
}

// Builds on the amount rule, which has already refused a negative number, and adds the lower upper
// limit.
NumberFault ReadPercent(std::string_view text, double& value) {
  if (const NumberFault fault = ReadAmount(text, value); fault != NumberFault::None) {
    return fault;
  }
  return value > kMaxPercent ? NumberFault::AbovePercent : NumberFault::None;
}

NumberFault ReadWhole(std::string_view text, int low, int high, int& value) {
  double number = 0;
  if (const NumberFault fault = ReadNumber(text, number); fault != NumberFault::None) {
    return fault;
  }
  // Compares as doubles before the cast, since converting a double outside int's range is
  // undefined. With limits 1 to 256, "12.0" gives 12, while "12.5" and "300" are NotWhole; `value`
  // then stays untouched.
  if (number != std::trunc(number) || number < low || number > high) {
    return NumberFault::NotWhole;
  }
  value = static_cast<int>(number);
  return NumberFault::None;
}

// `low` and `high` matter only for NotWhole, which none of the rules used through Checked returns,
// so they can keep their defaults there.
std::string NumberFaultReason(NumberFault fault, std::string_view text, int low, int high) {
  switch (fault) {
    case NumberFault::NotANumber:
      return "'" + std::string(text) + "' is not a number";
    case NumberFault::Negative:
      return "must not be negative";
    case NumberFault::AboveAmount:
      return "must be at most " + LimitText(kMaxAmount);
    case NumberFault::AbovePercent:
      return "must be at most " + LimitText(kMaxPercent) + " (%)";
    case NumberFault::NotWhole:
      return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    case NumberFault::None:
      break;
  }
  return {};
}

// The pointer leads into this object's list and lasts no longer than it. A flag that was given
// yields an empty string, not nullptr.
const std::string* Arguments::given(std::string_view name) const {
  const Given* given = First(name);
  return given == nullptr ? nullptr : &given->value;
}

std::optional<double> Arguments::number(const std::string& name) const {
  return Checked(*this, name, ReadNumber);
}

std::optional<double> Arguments::amount(const std::string& name) const {
  return Checked(*this, name, ReadAmount);
}

std::optional<double> Arguments::percent(const std::string& name) const {
  return Checked(*this, name, ReadPercent);
}

// Does not go through Checked because the limits are needed twice, for the test and for the
// wording of the fault.
std::optional<int> Arguments::whole(const std::string& name, int low, int high) const {
  const std::string* text = given(name);
  if (text == nullptr) {
    return std::nullopt;
  }
  int value = 0;
  if (const NumberFault fault = ReadWhole(*text, low, high, value); fault != NumberFault::None) {
    throw Fault(name, NumberFaultReason(fault, *text, low, high));
  }
  return value;
}

// Builds the error without throwing it; the caller writes the throw.
UsageError Arguments::Fault(const std::string& name, const std::string& reason) const {
  return UsageError("quill " + command_ + ": " + name + ": " + reason);
}

UsageError Arguments::Fault(const std::string& reason) const {
  return UsageError("quill " + command_ + ": " + reason);
}

}  // namespace quill::cli
