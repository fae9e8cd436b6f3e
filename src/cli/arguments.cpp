#include "cli/arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quill::cli {

namespace {

const OptionSpec* Find(const std::vector<OptionSpec>& specs, const std::string& name) {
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
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) {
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

Arguments::Arguments(std::string command, const std::vector<std::string>& args,
                     const std::vector<OptionSpec>& specs,
                     const std::vector<std::string>& otherCommandsOptions)
    : command_(std::move(command)) {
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
    const std::string name = word.substr(0, equals);
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1));
    const OptionSpec* spec = Find(specs, name);
    if (spec == nullptr) {
      if (std::find(otherCommandsOptions.begin(), otherCommandsOptions.end(), name) !=
          otherCommandsOptions.end()) {
        throw Fault(name, "not an option of " + command_ + " (see quill " + command_ + " --help)");
      }
      throw Fault("unknown option " + name + " (see quill " + command_ + " --help)");
    }
    std::vector<std::string>& given = values_[name];
    if (!given.empty() && !spec->repeatable) {
      throw Fault(name, "given more than once");
    }
    if (spec->value.empty()) {
      if (attached) {
        throw Fault(name, "takes no value");
      }
      given.emplace_back();
      continue;
    }
    if (attached) {
      given.push_back(*attached);
      continue;
    }
    if (i + 1 >= args.size()) {
      throw Fault(name, "needs a value (" + spec->value + ")");
    }
    given.push_back(args[++i]);
  }
}

std::optional<std::string> Arguments::text(const std::string& name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second.front();
}

std::vector<std::string> Arguments::all(const std::string& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? std::vector<std::string>{} : found->second;
}

std::optional<double> Arguments::number(const std::string& name) const {
  const std::optional<std::string> given = text(name);
  if (!given) {
    return std::nullopt;
  }
  const std::optional<double> value = ParseDecimal(*given);
  if (!value) {
    throw Fault(name, "'" + *given + "' is not a number");
  }
  return value;
}

std::optional<double> Arguments::amount(const std::string& name) const {
  const std::optional<double> value = number(name);
  if (value && *value < 0) {
    throw Fault(name, "must not be negative");
  }
  if (value && *value > kMaxAmount) {
    throw Fault(name, "must be at most 1000000000000");
  }
  return value;
}

std::optional<double> Arguments::percent(const std::string& name) const {
  const std::optional<double> value = amount(name);
  if (value && *value > kMaxPercent) {
    throw Fault(name, "must be at most 1000 (%)");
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
