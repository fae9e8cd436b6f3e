/*
 * Runs one session: start-up draws the title and main screens, then the menu holds control until
 * it returns or a ProgramExit ends the run with its own code, skipping the screen clearing and
 * version line of the normal end.
 */
#include "shell/program.h"

#include "screen/format.h"
#include "screen/program_exit.h"
#include "shell/configuration.h"
#include "shell/main_screen.h"
#include "shell/title_screen.h"

namespace quill {

std::string ExitLine() { return "QUILL Version " + FormatFixed(kProgramVersion, 5, 2); }

namespace {

void StartUp(Context& ctx) {
  Screen& s = ctx.screen;
  Workspace& ws = ctx.ws;
  s.HideCursor();
  const Date today = s.console().today();
  ShowTitleScreen(s);
  ws.colors.FrameStyle = 2;
  s.Delay(5000);  // a fixed wait: keys typed meanwhile stay queued for the menu
  StartValues(ws, today);
  DrawMainScreen(ctx);
  // Taken only after the drawing, so the saved image holds the finished main screen.
  s.SaveScreen(ws.saved.MainScreenSave);
}

}  // namespace

ProgramResult RunQuill(Context& ctx) {
  Screen& s = ctx.screen;
  try {
    StartUp(ctx);
    RunMainMenu(ctx);
  } catch (const ProgramExit& exit) {
    s.Present();
    return ProgramResult{exit.code, false};
  }
  s.FullScreenWindow();
  s.SetColors(7, 0);
  s.ClrScr();
  s.WriteLn(ExitLine());
  s.RestoreCursorShape();
  s.Present();
  return ProgramResult{0, true};
}

}  // namespace quill
