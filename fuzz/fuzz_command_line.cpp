// Any bytes as a command line: the first byte picks the subcommand, the rest are its words,
// split at NUL bytes (so a word may hold any other byte: line ends, escape sequences, `=`). The
// command either answers (exit 0, an answer, nothing on standard error) or refuses with exit 1, 2
// or 106, no answer and one error line that, as written to standard error, holds no control byte
// but its line end. Nothing else may escape it: no exception, no crash, no undefined behaviour.
//
// The run stays inside a directory of its own, made empty at the start: `--config` reads only
// from there, and a chart is drawn to standard output (`--chart -`) rather than to a file, in
// either form of the option (`--chart FILE` or `--chart=FILE`).
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"

namespace {

constexpr std::array<const char*, 10> kSubcommands = {"payment", "amount",   "count",    "balance",
                                                      "rate",    "schedule", "tax-year", "closing",
                                                      "qualify", "compare"};

void Require(bool condition, const char* what, const std::vector<std::string>& args) {
  if (!condition) {
    std::fprintf(stderr, "command-line fuzz: %s; the words:\n", what);
    for (const std::string& arg : args) {
      std::fprintf(stderr, "  [%s]\n", quill::cli::ErrorLine(arg).c_str());
    }
    std::abort();
  }
}

char directory[] = "/tmp/quill-fuzz-cli-XXXXXX";

void EnterEmptyDirectory() {
  static bool entered = false;
  if (entered) {
    return;
  }
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("command-line fuzz: cannot make its directory");
    std::abort();
  }
  std::atexit([] { rmdir(directory); });  // nothing is ever written into it
  entered = true;
}

std::vector<std::string> WordsOf(std::string_view bytes) {
  std::vector<std::string> words;
  words.emplace_back(kSubcommands[static_cast<unsigned char>(bytes.front()) % kSubcommands.size()]);
  bytes.remove_prefix(1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    words.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--chart" && i + 1 < words.size()) {
      words[i + 1] = "-";
    } else if (words[i].starts_with("--chart=")) {
      words[i] = "--chart=-";
    }
  }
  return words;
}

bool OneCleanLine(const std::string& line) {
  if (line.empty() || line.back() != '\n') {
    return false;
  }
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) {
    return 0;
  }
  EnterEmptyDirectory();
  const std::vector<std::string> args =
      WordsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  quill::cli::CommandResult result;
  try {
    result = quill::cli::RunSubcommand(args);
  } catch (const std::exception& error) {
    Require(false, error.what(), args);
  }
  if (result.code == 0) {
    Require(result.err.empty(), "an answer with an error line", args);
    Require(!result.out.empty(), "exit 0 without an answer", args);
    return 0;
  }
  Require(result.code == 1 || result.code == 2 || result.code == 106, "an unknown exit code", args);
  Require(result.out.empty(), "a refusal with an answer", args);
  Require(result.err.starts_with("quill"), "an error line that does not name quill", args);
  Require(OneCleanLine(quill::cli::ErrorLine(result.err)), "an error that is not one clean line",
          args);
  return 0;
}
