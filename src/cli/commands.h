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

// Runs the subcommand args[0] with the words after it.
CommandResult RunSubcommand(const std::vector<std::string>& args);

// The lines of `quill --help` that list the subcommands.
std::string SubcommandSummary();

}  // namespace quill::cli
