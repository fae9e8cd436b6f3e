/*
 * Brackets a printout with a small popup: the window is drawn and presented, PrintReport runs to
 * its end, and the screen beneath is put back. Opening and closing must be given the same
 * SavedScreen.
 */
#include "printing/printing_window.h"

namespace quill {
namespace {

constexpr int kPrintingLeft = 30, kPrintingRight = 43, kPrintingRow = 15;

}  // namespace

void OpenPrintingWindow(Screen& s, const Colors& c, SavedScreen& under) {
  s.OpenWindow({.rect = {kPrintingLeft, kPrintingRow, kPrintingRight, kPrintingRow},
                .foreground = c.WindowForeground,
                .background = c.PopupBackground,
                .style = c.FrameStyle,
                .shadow = true,
                .title = " Printing "},
               under);
  // Adding 128 to the colour makes the text blink.
  s.TextColor(c.HeadingColor + 128);
  s.Write("  Stand By. ");
}

void ClosePrintingWindow(Screen& s, const Colors& c, SavedScreen& under) {
  s.CloseWindow(under);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

PrintOutcome PrintUnderWindow(Context& ctx, const Report& report, const CsvForm& csv) {
  SavedScreen under;
  OpenPrintingWindow(ctx.screen, ctx.ws.colors, under);
  // PrintReport presents no frame itself, so without this the window would not be seen while
  // printing.
  ctx.screen.Present();  // the one frame of the printout: nothing changes on screen until it ends
  const PrintOutcome outcome = PrintReport(ctx, report, csv);
  ClosePrintingWindow(ctx.screen, ctx.ws.colors, under);
  return outcome;
}

}  // namespace quill
