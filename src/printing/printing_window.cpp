/*
 * Brackets a printout with a popup window: open, present once, print, close. What the window
 * covers is kept in the shared workspace, so opening and closing must pair up.
 */
#include "printing/printing_window.h"

namespace quill {
namespace {

constexpr int kPrintingLeft = 30, kPrintingRight = 43, kPrintingRow = 15;

}  // namespace

void OpenPrintingWindow(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow({.rect = {kPrintingLeft, kPrintingRow, kPrintingRight, kPrintingRow},
                .foreground = c.WindowForeground,
                .background = c.PopupBackground,
                .style = c.FrameStyle,
                .shadow = true,
                .title = " Printing "},
               ctx.ws.saved.PopupSave);
  // Adding 128 sets the blink bit of the DOS attribute: a heading colour of 14 becomes 142.
  s.TextColor(c.HeadingColor + 128);
  s.Write("  Stand By. ");
}

void ClosePrintingWindow(Context& ctx) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.CloseWindow(ctx.ws.saved.PopupSave);
  s.SetColors(c.HeadingColor, c.ScreenBackground);
}

PrintOutcome PrintUnderWindow(Context& ctx, const Report& report, const CsvForm& csv) {
  OpenPrintingWindow(ctx);
  ctx.screen.Present();  // the one frame of the printout: nothing changes on screen until it ends
  const PrintOutcome outcome = PrintReport(ctx, report, csv);
  // Stopped and Failed come back as return values, so the window closes for them too.
  ClosePrintingWindow(ctx);
  return outcome;
}

}  // namespace quill
