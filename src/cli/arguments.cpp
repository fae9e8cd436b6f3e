#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quill::cli {

namespace {

const OptionSpec* Find(const std::vector<OptionSpec>& specs, std::string_view name) {
  for (const OptionSpec& spec : specs) {
    if (spec.name == name) {
      return &spec;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<double> ParseDecimal(const std::string& text) {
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
  if (read.ec != std::errc{} || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value == 0 ? 0.0 : value;  // no negative zero
}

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
                     const std::vector<std::string>& otherCommandsOptions)
    : command_(std::move(command)) {
  given_.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      help_ = true;
      continue;
    }
    if (!word.starts_with("-")) {
      throw Fault("unexpected argument '" + word + "' (see quill " + command_ + " --help)");
    }
    // --name=value is the same as --name value.
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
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
    if (!spec->repeatable && First(spec->name) != nullptr) {
      throw Fault(spec->name, "given more than once");
    }
    if (spec->value.empty()) {
      if (equals != std::string::npos) {
        throw Fault(spec->name, "takes no value");
      }
      given_.push_back({spec, {}});
      continue;
    }
    if (equals != std::string::npos) {
      given_.push_back({spec, word.substr(equals + 1)});
      continue;
    }
    if (i + 1 >= args.size()) {
      throw Fault(spec->name, "needs a value (" + spec->value + ")");
    }
    given_.push_back({spec, args[++i]});
  }
}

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

std::vector<std::string> Arguments::all(const std::string& name) const {
  std::vector<std::string> values;
  for (const Given& given : given_) {
    if (given.spec->name == name) {
      values.push_back(given.value);
    }
  }
  return values;
}

std::optional<double> Arguments::number(const std::string& name) const {
  const Given* given = First(name);  // read where it is, not copied
  if (given == nullptr) {
    return std::nullopt;
  }
  const std::optional<double> value = ParseDecimal(given->value);
  if (!value) {
    throw Fault(name, "'" + given->value + "' is not a number");
  }
  return value;
}

std::optional<double> Arguments::amount(const std::string& name) const {
  const std::optional<double> value = number(name);
  if (value && *value < 0) {
    throw Fault(name, "must not be negative");
  }
  if (value && *value > kMaxAmount) {
    throw Fault(name, "must be at most " + LimitText(kMaxAmount));
  }
  return value;
}

std::optional<double> Arguments::percent(const std::string& name) const {
  const std::optional<double> value = amount(name);
  if (value && *value > kMaxPercent) {
    throw Fault(name, "must be at most " + LimitText(kMaxPercent) + " (%)");
  }
  return value;
}

std::optional<int> Arguments::whole(const std::string& name, int low, int high) const {
  const std::optional<double> value = number(name);
  if (!value) {
    return std::nullopt;
  }
  if (*value != std::trunc(*value) || *value < low || *value > high) {
    throw Fault(name, "must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high));
  }
  return static_cast<int>(*value);
}

UsageError Arguments::Fault(const std::string& name, const std::string& reason) const {
  return UsageError("quill " + command_ + ": " + name + ": " + reason);
}

UsageError Arguments::Fault(const std::string& reason) const {
  return UsageError("quill " + command_ + ": " + reason);
}

}  // namespace quill::cli
