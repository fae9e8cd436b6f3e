#include "printing/printer_prompt.h"

#include "platform/shown_text.h"

namespace quill {
namespace {

constexpr int kPromptLeft = 10, kPromptRight = 70, kPromptRow = 15;
// The widest problem line: the window's line with a blank on either side.
constexpr std::size_t kProblemWidth = kPromptRight - kPromptLeft - 1;

// `text` cut to the prompt's width, its control bytes shown as \xNN; where it is too long, the
// middle goes and the reason after its last ": " stays.
std::string FitToPrompt(const std::string& text) {
  const std::string line = ShowControlBytes(text);
  if (line.size() <= kProblemWidth) {
    return line;
  }
  const std::size_t colon = line.rfind(": ");
  const std::string reason = colon == std::string::npos ? std::string() : line.substr(colon);
  if (reason.size() + 3 >= kProblemWidth) {
    return line.substr(0, kProblemWidth);
  }
  return line.substr(0, kProblemWidth - reason.size() - 3) + "..." + reason;
}

void ShowProblem(Screen& s, const std::string& problem) {
  s.ClrScr();
  s.GotoXY(2, 1);
  s.Write(FitToPrompt(problem));
}

// Waits for a key: Esc, or whether the printer is ready now; `problem` gets what keeps it from
// being ready (empty when it is).
EditResult PrinterStatus(Context& ctx, std::string& problem) {
  EditResult answer;
  answer.key = ctx.screen.GetKey();
  problem = answer.Escaped() ? std::string() : ctx.printer.problem();
  return answer;
}

void OpenPrompt(Screen& s, const Colors& c, const std::string& title, int background,
                SavedScreen& save) {
  s.OpenWindow({.rect = {kPromptLeft, kPromptRow, kPromptRight, kPromptRow},
                .foreground = c.WindowForeground,
                .background = background,
                .style = c.FrameStyle,
                .shadow = true,
                .title = title},
               save);
  s.TextColor(c.LabelColor);
}

void ClosePrompt(Screen& s, const Colors& c, SavedScreen& save) {
  s.CloseWindow(save);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

}  // namespace

EditResult AskPrinterReady(Context& ctx, const std::string& title, int background) {
  Screen& s = ctx.screen;
  SavedScreen save;
  OpenPrompt(ctx.screen, ctx.ws.colors, title, background, save);
  s.Bell();
  s.Write("   Get Printer Ready. Hit any Key to Print, <Esc> to Abort.");
  std::string problem;
  EditResult answer = PrinterStatus(ctx, problem);
  while (!problem.empty()) {
    s.Bell();
    ShowProblem(s, problem);
    answer = PrinterStatus(ctx, problem);
  }
  ClosePrompt(ctx.screen, ctx.ws.colors, save);
  return answer;
}

void ShowPrintFailure(Screen& s, const Colors& c, const std::string& title, int background,
                      const std::string& failure) {
  SavedScreen save;
  OpenPrompt(s, c, title, background, save);
  ShowProblem(s, failure);
  s.GetKey();
  ClosePrompt(s, c, save);
}

void PrintWhenReady(Context& ctx, const std::string& title, int background,
                    const std::function<void()>& print) {
  if (AskPrinterReady(ctx, title, background).Escaped()) {
    return;
  }
  print();
  const std::string failure = ctx.printer.failure();
  if (!failure.empty()) {
    ShowPrintFailure(ctx.screen, ctx.ws.colors, title, background, failure);
  }
}

}  // namespace quill
