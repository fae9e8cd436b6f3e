/*
 * Drives whole-program test sessions: key strings are built for the menu, typed into a headless
 * console, and the program runs until it returns or the script runs out. PrepareSession builds the
 * session and Run executes it, while RunSession does both. TypeWhenShown must come between those
 * two steps, since it hooks the frames that Run produces.
 */
#include "session.h"

#include <array>
#include <queue>

#include "shell/configuration.h"

namespace quill {

namespace {

// Where each menu key takes the highlight: Up and Down step through all sixteen items and wrap,
// Left and Right cross between the two columns of eight.
struct MenuMove {
  const char* key;
  int (*to)(int item);
};

// Right alone covers both crossing keys, because it maps 1 to 9 and 9 back to 1.
constexpr std::array<MenuMove, 3> kMenuMoves = {{
    {"{Down}", [](int item) { return item == 16 ? 1 : item + 1; }},
    {"{Up}", [](int item) { return item == 1 ? 16 : item - 1; }},
    {"{Right}", [](int item) { return item < 9 ? item + 8 : item - 8; }},
}};

}  // namespace

std::string Highlight(int item, int from) {
  std::array<std::string, 17> keys;
  std::array<bool, 17> seen{};
  std::queue<int> next;
  seen[from] = true;
  next.push(from);
  // Breadth-first search, so the first path to reach an item is a shortest one; from 1 to 10 it
  // gives {Down}{Right}. When `item` equals `from` the result is empty.
  while (!next.empty() && !seen[item]) {
    const int at = next.front();
    next.pop();
    for (const MenuMove& move : kMenuMoves) {
      const int to = move.to(at);
      if (!seen[to]) {
        seen[to] = true;
        keys[to] = keys[at] + move.key;
        next.push(to);
      }
    }
  }
  return keys[item];
}

std::string OpenItem(int item, int from) { return Highlight(item, from) + "\r"; }

std::string Repeat(std::string_view keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += keys;
  }
  return out;
}

std::unique_ptr<SessionRun> PrepareSession(std::string_view script, const SessionOptions& options) {
  auto run = std::make_unique<SessionRun>();
  run->console.Type(script);
  run->console.set_date(options.date);
  run->printer.switched_on = options.printer_on;
  if (options.config) {
    ReadConfigurationText(*options.config, "test.cfg", run->ws);
  }
  return run;
}

void Run(SessionRun& run) {
  try {
    run.result = RunQuill(run.ctx);
    run.ended = true;
  } catch (const ScriptExhausted&) {
    // `result` keeps its initial value here, because RunQuill never returned.
    run.exhausted = true;
  }
}

std::unique_ptr<SessionRun> RunSession(std::string_view script, const SessionOptions& options) {
  auto run = PrepareSession(script, options);
  Run(*run);
  return run;
}

void TypeWhenShown(SessionRun& run, int row, std::string_view text, std::string_view keys) {
  // The callback owns copies of both strings, as it outlives this call. Assigning it replaces an
  // earlier hook, so only the last call counts.
  run.console.on_present = [&run, row, text = std::string(text), keys = std::string(keys),
                            typed = false](const ScreenImage&, const CursorState&) mutable {
    if (!typed && run.console.Row(row).find(text) != std::string::npos) {
      typed = true;
      run.console.Type(keys);
    }
  };
}

}  // namespace quill
