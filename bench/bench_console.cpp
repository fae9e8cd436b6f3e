// What the terminal console sends, frame by frame, for a short session on an 80 x 24 terminal
// (defaults, no configuration file): the first frame (the title screen), the main screen after
// it, a full repaint of the main screen (as after a resize), a move of the menu highlight,
// opening the payment window, the first and the second digit typed into its first field, Tab,
// closing the window, the amortization schedule screen and PgDn on it. Each in the 16-colour,
// 24-bit and monochrome renderings.
//
// Every benchmark reports, next to the time it takes to encode the frame:
//   bytes     what the frame encoder sends;
//   estimate  a minimal-diff estimate computed from the two images (MinimalDiff below);
//   ratio     bytes / estimate.
// Plus the key decoder's speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/frame_encoder.h"
#include "platform/headless_console.h"
#include "platform/key_decoder.h"
#include "platform/printer.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "workspace/context.h"

namespace quill {
namespace {

constexpr TerminalSize kTerminal{80, 24};
constexpr int kShownRows = 24;  // row 25 is left out on a 24-row terminal

// The minimal-diff estimate: what a frame must send at least when the only sequences are the
// ones a plain diff needs, computed from the previous and the new image alone.
//   - A first frame clears the screen in the rendition most blanks have (SGR + ED 2).
//   - Per run of changed cells in a row: the shortest cursor move to the run's start from where
//     the last run ended (CUP, CHA, CUF, CUB, CR / LF); for each cell an SGR change where its
//     rendition differs from the previous one, and its glyph bytes; a stretch of blanks in one
//     plain rendition costs the shorter of the blanks and an erase (ECH, or EL at the row's
//     end) with the move over the erased cells when the run goes on after them.
//   - The final cursor move when the cursor moved, and its shape and visibility changes.
// Not counted: rewriting unchanged cells instead of moving over them, hiding the cursor
// during a long frame.
class MinimalDiff {
 public:
  explicit MinimalDiff(EncoderOptions options) : options_(options) {}

  std::size_t bytes(const ScreenImage& image, const CursorState& cursor) {
    std::size_t total = 0;
    std::vector<Rendition> next(image.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
      next[i] = RenditionFor(image[i], options_.color, options_.linux_console);
    }
    if (shown_.empty()) {
      total += clear(image, next);
    }
    for (int row = 1; row <= kShownRows; ++row) {
      total += row_bytes(image, next, row);
    }
    const TerminalPosition target{cursor.row, cursor.column};
    total += CursorMove(at_, target).size();
    at_ = target;
    total += shape_bytes(cursor.shape);
    return total;
  }

 private:
  struct Shown {
    std::uint8_t ch;
    Rendition rendition;
    bool operator==(const Shown&) const = default;
  };

  bool erasable(const Rendition& r) const {
    return r.plain() && (options_.background_color_erase || r == Rendition{});
  }

  std::size_t clear(const ScreenImage& image, const std::vector<Rendition>& next) {
    std::map<std::pair<int, int>, int> blanks;
    Rendition most{};
    int best = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
      if (image[i].ch == ' ' && erasable(next[i])) {
        const int n = ++blanks[{next[i].fg, next[i].bg}];
        if (n > best) {
          best = n;
          most = next[i];
        }
      }
    }
    pen_ = most;
    shown_.assign(image.size(), Shown{' ', most});
    return SgrChange(std::nullopt, most, options_.color).size() + 4;  // ESC [ 2 J
  }

  std::size_t row_bytes(const ScreenImage& image, const std::vector<Rendition>& next, int row) {
    std::size_t total = 0;
    auto wanted = [&](int column) {
      const auto i = static_cast<std::size_t>(CellIndex(column, row));
      return Shown{image[i].ch, next[i]};
    };
    auto changed = [&](int column) {
      return column <= kScreenColumns &&
             shown_[static_cast<std::size_t>(CellIndex(column, row))] != wanted(column);
    };
    int column = 1;
    while (column <= kScreenColumns) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      total += CursorMove(at_, {row, column}).size();
      at_ = {row, column};
      while (changed(column)) {
        const Shown want = wanted(column);
        total += SgrChange(pen_, want.rendition, options_.color).size();
        pen_ = want.rendition;
        int length = 1;
        std::size_t write = 0;
        std::size_t erase = SIZE_MAX;
        if (want.ch == ' ' && erasable(want.rendition)) {
          while (changed(column + length) && wanted(column + length) == want) {
            ++length;
          }
          const int after = column + length;
          erase = after > kScreenColumns ? 3 : EraseCharacters(length).size();
          if (changed(after)) {
            erase += CursorMove({row, column}, {row, after}).size();
          }
          write = static_cast<std::size_t>(length);
        } else {
          std::string glyph;
          AppendGlyph(glyph, want.ch, options_.utf8);
          write = glyph.size();
        }
        total += std::min(write, erase);
        for (int c = column; c < column + length; ++c) {
          shown_[static_cast<std::size_t>(CellIndex(c, row))] = want;
        }
        const bool erased_in_place = erase < write && !changed(column + length);
        column += length;
        at_ = {row, erased_in_place ? column - length : column <= kScreenColumns ? column : 0};
      }
    }
    return total;
  }

  std::size_t shape_bytes(CursorShape shape) {
    std::size_t total = 0;
    const bool visible = shape != CursorShape::Hidden;
    if (!visible_ || *visible_ != visible) {
      total += 6;  // ESC [ ? 2 5 h / l
    }
    visible_ = visible;
    if (visible && shape_ != shape) {
      total += 5;  // ESC [ 2 SP q, ESC [ ? 6 c
      shape_ = shape;
    }
    return total;
  }

  EncoderOptions options_;
  std::vector<Shown> shown_;
  std::optional<Rendition> pen_;
  TerminalPosition at_;
  std::optional<bool> visible_;
  std::optional<CursorShape> shape_;
};

class NoPrinter : public Printer {
 public:
  std::string problem() override { return "no printer"; }
  bool open(const StopWaiting&) override { return false; }
  std::size_t write(std::string_view, const StopWaiting&) override { return 0; }
  bool close(PrintoutEnd, const StopWaiting&) override { return true; }
};

struct Frame {
  ScreenImage image;
  CursorState cursor;
};

// One frame class: the frames the program shows after the keys of one step.
struct FrameClass {
  std::string name;
  std::vector<Frame> frames;
  bool from_scratch = false;  // encoded after invalidate(), as after a resize
};

struct Step {
  const char* name;  // "" for keys that only lead to the next step
  const char* keys;
};

// The session, key by key. The frames shown before the first key are the title screen and the
// main screen.
constexpr Step kSteps[] = {
    {"menu move", "{Down}"},
    {"", "{Down}{Down}"},
    {"open window", "\r"},
    {"first digit", "9"},
    {"digit", "5"},
    {"Tab", "\t"},
    {"close window", "{Esc}"},
    {"", "{Down}{Down}{Down}{Down}\r"},
    {"schedule screen", "{Esc}"},
    {"PgDn", "{PgDn}"},
};

// Runs the session and groups what it showed into the frame classes, in order (unnamed steps
// stay in the list, so that each class is encoded from the state the earlier frames left).
std::vector<FrameClass> RecordSession() {
  std::string script;
  for (const Step& step : kSteps) {
    script += step.keys;
  }
  HeadlessConsole console(script);
  const std::size_t total_keys = console.keys_left();
  std::vector<std::pair<std::size_t, Frame>> shown;
  console.on_present = [&](const ScreenImage& image, const CursorState& cursor) {
    shown.push_back({total_keys - console.keys_left(), Frame{image, cursor}});
  };
  NoPrinter printer;
  Workspace workspace;
  Screen screen(console);
  Context ctx{screen, printer, workspace};
  try {
    RunQuill(ctx);
  } catch (const ScriptExhausted&) {
    // the session ends where the script does
  }

  std::vector<FrameClass> classes(2);
  classes[0].name = "first frame";
  classes[1].name = "main screen";
  std::size_t keys_read = 0;
  std::vector<std::size_t> ends;
  for (const Step& step : kSteps) {
    keys_read += ParseKeyScript(step.keys).size();
    ends.push_back(keys_read);
    classes.push_back({step.name, {}});
  }
  for (const auto& [keys, frame] : shown) {
    if (keys == 0) {
      classes[classes[0].frames.empty() ? 0 : 1].frames.push_back(frame);
      continue;
    }
    const auto step = std::find(ends.begin(), ends.end(), keys) - ends.begin();
    if (step < static_cast<std::ptrdiff_t>(ends.size())) {
      classes[static_cast<std::size_t>(step) + 2].frames.push_back(frame);
    }
  }
  // The main screen once more, painted from scratch.
  classes.insert(classes.begin() + 2, FrameClass{"full repaint", classes[1].frames, true});
  return classes;
}

const std::vector<FrameClass>& Session() {
  static const std::vector<FrameClass> classes = RecordSession();
  return classes;
}

// Encodes every class in order and benchmarks class `index`, starting from the encoder state
// the classes before it left.
void EncodeFrameClass(benchmark::State& state, EncoderOptions options, std::size_t index) {
  const std::vector<FrameClass>& classes = Session();
  FrameEncoder encoder(options);
  MinimalDiff estimate(options);
  std::size_t estimated = 0;
  for (std::size_t i = 0; i <= index; ++i) {
    if (classes[i].from_scratch) {
      continue;  // a repaint from scratch shows what the terminal already shows
    }
    if (i == index) {
      break;
    }
    for (const Frame& frame : classes[i].frames) {
      encoder.encode(frame.image, frame.cursor, kTerminal);
      estimate.bytes(frame.image, frame.cursor);
    }
  }
  const FrameClass& measured = classes[index];
  if (measured.from_scratch) {
    MinimalDiff fresh(options);
    for (const Frame& frame : measured.frames) {
      estimated += fresh.bytes(frame.image, frame.cursor);
    }
  } else {
    for (const Frame& frame : measured.frames) {
      estimated += estimate.bytes(frame.image, frame.cursor);
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    FrameEncoder run = encoder;
    if (measured.from_scratch) {
      run.invalidate();
    }
    bytes = 0;
    for (const Frame& frame : measured.frames) {
      const std::string out = run.encode(frame.image, frame.cursor, kTerminal);
      bytes += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["estimate"] = static_cast<double>(estimated);
  state.counters["ratio"] =
      estimated == 0 ? (bytes == 0 ? 1.0 : 99.0) : static_cast<double>(bytes) / estimated;
}

// Every frame class in every rendering, registered at start.
const bool kRegistered = [] {
  const std::pair<const char*, EncoderOptions> renderings[] = {
      {"16", {ColorMode::Ansi16, true}},
      {"24bit", {ColorMode::TrueColor, true}},
      {"mono", {ColorMode::Monochrome, true}},
  };
  for (const auto& [mode, options] : renderings) {
    const std::vector<FrameClass>& classes = Session();
    for (std::size_t i = 0; i < classes.size(); ++i) {
      if (classes[i].name.empty()) {
        continue;
      }
      const std::string name = "BM_Frame/" + std::string(mode) + "/" + classes[i].name;
      benchmark::RegisterBenchmark(name.c_str(), [options = options, i](benchmark::State& s) {
        EncodeFrameClass(s, options, i);
      });
    }
  }
  return true;
}();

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

BENCHMARK(BM_DecodeKeys);

}  // namespace
}  // namespace quill
