// Entry point: a subcommand answers on standard output; otherwise the full-screen program reads
// the configuration, wires the terminal console, the printer and the working values together
// and runs. The terminal is given back on every way out.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "platform/target_printer.h"
#include "platform/terminal_console.h"
#include "printing/pdf_printer.h"
#include "screen/program_exit.h"
#include "screen/screen.h"
#include "shell/configuration.h"
#include "shell/program.h"
#include "workspace/workspace.h"

namespace {

// At most 80 columns a line.
std::string Usage() {
  return "usage: quill [NAME]\n"
         "       quill COMMAND [OPTIONS]\n"
         "  A loan and mortgage calculator for the terminal.\n"
         "  NAME       read the configuration from NAME.cfg (NAME itself if it ends in\n"
         "             .cfg; default quill.cfg); a name that is also a command is ./NAME\n"
         "  -h, --help show this text\n"
         "  --version  show the version\n"
         "Printouts go to $QUILL_PRINTER: a file or device to append to, or |command to\n"
         "pipe into (default: quill.prn in the current directory); a name ending in .csv\n"
         "receives CSV.\n"
         "Commands (quill COMMAND --help for the options of one):\n" +
         quill::cli::SubcommandSummary() +
         "  batch       many requests from standard input, one a line (CSV or JSON lines)\n";
}

// Writes `out` to standard output in one write (runs appending to one file at once never
// interleave); a full disk or a closed pipe means the answer did not arrive, so it is not a
// success: one line on standard error and exit 1.
int WriteAnswer(const std::string& out, int code) {
  if (!quill::cli::WriteInOneGo(STDOUT_FILENO, out)) {
    quill::cli::WriteErrorLine("quill: cannot write the answer to standard output");
    return 1;
  }
  return code;
}

int RunSubcommand(const std::vector<std::string>& args) {
  const quill::cli::CommandResult result = quill::cli::RunSubcommand(args);
  const int code = WriteAnswer(result.out, result.code);
  if (code == result.code && !result.err.empty()) {
    quill::cli::WriteErrorLine(result.err);
  }
  return code;
}

// A bare word with no configuration file that is a slip of a command word is that command
// mistyped, not a new configuration: starting the screens with the defaults would hide it.
bool MistypedCommand(const std::vector<std::string>& args, const std::string& fileName) {
  if (args.empty() || args[0].find('/') != std::string::npos || args[0].ends_with(".cfg") ||
      access(fileName.c_str(), F_OK) == 0) {
    return false;
  }
  const std::optional<std::string> command = quill::cli::NearestSubcommand(args[0]);
  if (!command) {
    return false;
  }
  quill::cli::WriteErrorLine("quill: no configuration file " + fileName + "; did you mean '" +
                             *command + "'?");
  return true;
}

int RunOnTerminal(quill::Workspace& ws) {
  quill::ProgramResult result;
  {
    quill::TerminalConsole console;
    const std::unique_ptr<quill::Printer> printer = quill::PrinterFromEnvironment();
    quill::Screen screen(console);
    quill::Context ctx{screen, *printer, ws};
    try {
      result = quill::RunQuill(ctx);
    } catch (const quill::TerminalClosed&) {
      result = quill::ProgramResult{1, false};
    }
  }
  if (result.version_line) {
    std::printf("%s\n", quill::ExitLine().c_str());
  }
  return result.code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    return WriteAnswer(Usage(), 0);
  }
  if (!args.empty() && args[0] == "--version") {
    return WriteAnswer(quill::ExitLine() + "\n", 0);
  }
  try {
    if (!args.empty() && args[0] == "batch") {
      return quill::cli::RunBatch(
          {args.begin() + 1, args.end()},
          {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, isatty(STDERR_FILENO) == 1});
    }
    if (!args.empty() && quill::cli::IsSubcommand(args[0])) {
      return RunSubcommand(args);
    }
    for (const std::string& arg : args) {
      if (arg.starts_with("-")) {
        quill::cli::WriteErrorLine("quill: unknown option " + arg + " (see quill --help)");
        return 2;
      }
    }
    auto ws = std::make_unique<quill::Workspace>();
    ws->config.ConfigFileName = quill::ConfigFileNameFor(args);
    if (MistypedCommand(args, ws->config.ConfigFileName)) {
      return 2;
    }
    try {
      quill::ReadConfigurationFile(ws->config.ConfigFileName, *ws);
    } catch (const quill::ConfigError& error) {
      quill::cli::WriteErrorLine(error.what());
      return 106;
    }
    std::string reason;
    if (!quill::TerminalUsable(reason)) {
      quill::cli::WriteErrorLine("quill: " + reason);
      return 1;
    }
    return RunOnTerminal(*ws);
  } catch (const std::bad_alloc&) {
    quill::cli::WriteErrorLine("quill: out of memory");
    return 203;
  } catch (const std::exception& error) {
    quill::cli::WriteErrorLine(std::string("quill: ") + error.what());
    return 1;
  }
}
