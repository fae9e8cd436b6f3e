// Whole-program sessions on the headless console: the program runs from the title screen with a
// key script until it ends or the script runs out; the test then reads the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "memory_printer.h"
#include "platform/headless_console.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "workspace/workspace.h"

namespace quill {

struct SessionRun {
  HeadlessConsole console;
  MemoryPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
  ProgramResult result;
  bool ended = false;      // the program ended (Esc on the menu, Ctrl-End)
  bool exhausted = false;  // the script ran out while the program waited for a key

  // Row text (1-25) and cell attributes of the image last shown.
  std::string Row(int row) const { return console.Row(row); }
  std::string Text(int row, int first, int last) const { return console.Text(row, first, last); }
  std::uint8_t Attr(int column, int row) const { return console.AttrAt(column, row); }
  int bells() const { return console.bells(); }
};

struct SessionOptions {
  std::optional<std::string> config;  // configuration file text; defaults when absent
  Date date{1992, 3, 5, 4};
  bool printer_on = true;
};

// The menu keys that move the highlight from item `from` to item `item` (1 to 16) by the
// fewest presses of Up, Down, Left and Right; OpenItem adds the Enter that runs the item.
std::string Highlight(int item, int from = 1);
std::string OpenItem(int item, int from = 1);
// `keys` typed `times` times over.
std::string Repeat(std::string_view keys, int times);
// `text` filled with blanks (or cut) to `width`, as a whole screen row reads.
inline std::string Pad(std::string text, std::size_t width = 80) {
  text.resize(width, ' ');
  return text;
}

// Runs the program with `script`; returns when it ends or the script runs out.
std::unique_ptr<SessionRun> RunSession(std::string_view script, const SessionOptions& options = {});

// Prepares a session without running it, so a test can adjust the workspace first; then Run().
std::unique_ptr<SessionRun> PrepareSession(std::string_view script,
                                           const SessionOptions& options = {});
void Run(SessionRun& run);
// Types `keys` once, at the moment a frame shows `text` on `row`: for keys that must not be
// read earlier (a printout reads and ignores keys typed while it prints).
void TypeWhenShown(SessionRun& run, int row, std::string_view text, std::string_view keys);
// The same as Run, under a name that a test body can call without qualification (inside a
// TEST, a plain `Run` finds testing::Test::Run first).
inline void RunPrepared(SessionRun& run) { Run(run); }

}  // namespace quill
