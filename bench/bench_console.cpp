// What the terminal console sends for the main screen: a full repaint, and one move of the menu
// highlight (the frame a user waits for after every arrow key). Bytes per frame are reported as
// counters next to the time it takes to encode them; plus the key decoder's speed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_encoder.h"
#include "platform/headless_console.h"
#include "platform/key_decoder.h"
#include "platform/printer.h"
#include "screen/screen.h"
#include "shell/main_screen.h"
#include "workspace/workspace.h"

namespace quill {
namespace {

class NoPrinter : public Printer {
 public:
  std::string problem() override { return "no printer"; }
  bool open(const StopWaiting&) override { return false; }
  std::size_t write(std::string_view, const StopWaiting&) override { return 0; }
  bool close(PrintoutEnd, const StopWaiting&) override { return true; }
};

// The main screen as the menu loop shows it, with item `item` highlighted.
ScreenImage MainScreenWithHighlight(int item) {
  HeadlessConsole console;
  NoPrinter printer;
  Workspace workspace;
  Screen screen(console);
  Context ctx{screen, printer, workspace};
  DrawMainScreen(ctx);
  const MenuEntry& entry = MenuTable()[static_cast<std::size_t>(item - 1)];
  screen.SetHighlight(workspace.colors.MenuBarBackground);
  screen.WriteAt(entry.column, entry.row, MenuCaption(item));
  return screen.image();
}

constexpr CursorState kMenuCursor{38, 7, CursorShape::Hidden};

void FullRepaint(benchmark::State& state, EncoderOptions options) {
  const ScreenImage image = MainScreenWithHighlight(1);
  FrameEncoder encoder(options);
  std::size_t bytes = 0;
  for (auto _ : state) {
    encoder.invalidate();
    const std::string out = encoder.encode(image, kMenuCursor, {80, 24});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void HighlightMove(benchmark::State& state, EncoderOptions options) {
  const ScreenImage first = MainScreenWithHighlight(1);
  const ScreenImage second = MainScreenWithHighlight(2);
  FrameEncoder encoder(options);
  encoder.encode(first, kMenuCursor, {80, 24});
  std::size_t bytes = 0;
  bool to_second = true;
  for (auto _ : state) {
    const std::string out = encoder.encode(to_second ? second : first, kMenuCursor, {80, 24});
    bytes = out.size();
    to_second = !to_second;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_FullRepaint16(benchmark::State& state) { FullRepaint(state, {ColorMode::Ansi16, true}); }
void BM_FullRepaintTrueColor(benchmark::State& state) {
  FullRepaint(state, {ColorMode::TrueColor, true});
}
void BM_HighlightMove16(benchmark::State& state) {
  HighlightMove(state, {ColorMode::Ansi16, true});
}
void BM_HighlightMoveTrueColor(benchmark::State& state) {
  HighlightMove(state, {ColorMode::TrueColor, true});
}

// Typing in a field: digits, arrows, function keys, as one stream.
void BM_DecodeKeys(benchmark::State& state) {
  std::string stream;
  for (int i = 0; i < 100; ++i) {
    stream += "123.45\x1b[A\x1b[B\x1bOP\x1b[15~\x1b[1;5F\r\x7f";
  }
  for (auto _ : state) {
    KeyDecoder decoder;
    decoder.feed(stream, 0);
    int keys = 0;
    while (decoder.poll(0)) {
      ++keys;
    }
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(stream.size()));
}

BENCHMARK(BM_FullRepaint16);
BENCHMARK(BM_FullRepaintTrueColor);
BENCHMARK(BM_HighlightMove16);
BENCHMARK(BM_HighlightMoveTrueColor);
BENCHMARK(BM_DecodeKeys);

}  // namespace
}  // namespace quill
