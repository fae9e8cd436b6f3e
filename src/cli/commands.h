// The subcommands: one question answered on standard output without the screen. Each reads its
// options over the start values of the configuration file, computes with the engine the screens
// use, and prints in the format asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::cli {

struct CommandResult {
  int code = 0;     // 0 answered, 1 no answer exists, 2 bad input, 106 unusable configuration
  std::string out;  // standard output
  std::string err;  // standard error: one line, or nothing
};

bool IsSubcommand(std::string_view word);

// The command word `word` is a slip of (at most two letters added, dropped or changed; the
// nearest, the first of equals), or nothing.
std::optional<std::string> NearestSubcommand(std::string_view word);

class ConfigurationTexts;

// Runs the subcommand args[0] with the words after it. With `texts`, a configuration file is
// read from there (each read once) instead of from the disk at every run. Safe to call on many
// threads at once, each with its own `texts`.
CommandResult RunSubcommand(const std::vector<std::string>& args,
                            ConfigurationTexts* texts = nullptr);

// What an option of a subcommand takes: nothing (a flag) or a value, once or repeatedly.
struct OptionShape {
  bool flag = false;
  bool repeatable = false;
};

// The option `option` ("--per-year") of subcommand `command`; nullopt when it takes no such
// option (or there is no such command).
std::optional<OptionShape> ShapeOfOption(std::string_view command, std::string_view option);

// Whether some subcommand takes the option `option`.
bool IsAnyCommandsOption(std::string_view option);

// The lines of `quill --help` that list the subcommands.
std::string SubcommandSummary();

}  // namespace quill::cli
