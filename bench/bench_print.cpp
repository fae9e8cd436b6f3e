// A 1024-row schedule printed to a file, end to end: the real printer channel and the real
// terminal console on a pseudo-terminal, as a user at the terminal would run it. Reported next to
// the time per row: the bytes the printer and the terminal get, the terminal bytes a minimal
// printout needs (the printing window appearing and going, as the frame encoder writes them from
// the two images), and the write system calls of one printout (from /proc/self/io).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/frame_encoder.h"
#include "platform/target_printer.h"
#include "platform/terminal_console.h"
#include "printing/printing_window.h"
#include "schedules/schedule_print.h"
#include "screen/screen.h"
#include "workspace/context.h"

namespace quill {
namespace {

constexpr int kRows = 1024;

// Counts and throws away what the program writes to its terminal.
class TerminalSink {
 public:
  TerminalSink() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      std::abort();
    }
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 50) > 0) {
          const ssize_t n = read(master_, buffer, sizeof buffer);
          if (n > 0) {
            bytes_ += n;
          }
        } else if (stop_) {
          return;
        }
      }
    });
  }
  ~TerminalSink() {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  // Waits until the terminal has taken everything written so far; returns the bytes read.
  long long Settle() {
    for (long long last = -1; last != bytes_;) {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return bytes_;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<long long> bytes_{0};
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// Write system calls so far, from the kernel's own count.
long long WriteCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "syscw:") {
      return value;
    }
  }
  return 0;
}

// A schedule of 1024 payments on the default loan's shape, written straight into the workspace.
void FillSchedule(Workspace& ws) {
  ws.loan = FixedLoan{95000, 10.5, 32, 32, kRows, 0.0032812, 323.01};
  ws.tables.Last = Schedule(ScheduleLoan{95000, 323.01, 10.5, 0.0032812, 32, 32});
  double balance = 95000, toDate = 0;
  for (int n = 1; n <= kRows; ++n) {
    const double interest = balance * 0.0032812;
    const double principal = n == kRows ? balance : 323.01 - interest;
    balance -= principal;
    toDate += interest;
    ws.tables.Last.Append(ScheduleRow{323.01, interest, principal, balance, toDate});
  }
  ws.tables.ScheduleBuilt = true;
}

void BM_Print1024RowsToAFile(benchmark::State& state) {
  TerminalSink sink;
  const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/quill-bench-" + std::to_string(getpid()) + ".prn";
  long long terminalBytes = 0, minimalBytes = 0, printerBytes = 0, writes = 0;
  {
    TerminalSettings settings;
    TerminalConsole console(sink.slave(), sink.slave(), settings);
    TargetPrinter printer(file);
    auto ws = std::make_unique<Workspace>();
    FillSchedule(*ws);
    Screen screen(console);
    Context ctx{screen, printer, *ws};
    screen.WriteAt(1, 1, "Amortization Schedule");
    screen.Present();

    // The bytes a minimal printout sends: the window appearing, then going.
    const ScreenImage before = screen.image();
    SavedScreen under;
    OpenPrintingWindow(screen, ws->colors, under);
    const ScreenImage withWindow = screen.image();
    const CursorState cursor{screen.WhereX() + 29, 15, screen.cursor_shape()};
    ClosePrintingWindow(screen, ws->colors, under);
    FrameEncoder encoder(settings.encoder);
    encoder.encode(before, cursor, {80, 25});
    minimalBytes = static_cast<long long>(encoder.encode(withWindow, cursor, {80, 25}).size() +
                                          encoder.encode(before, cursor, {80, 25}).size());

    long long startBytes = sink.Settle();
    for (auto _ : state) {
      state.PauseTiming();
      truncate(file.c_str(), 0);
      startBytes = sink.Settle();
      const long long startWrites = WriteCalls();
      state.ResumeTiming();
      PrintSchedule(ctx, "Amortization Schedule", ScheduleHeader::Standard);
      screen.Present();  // the screen as it goes on, the printing window gone
      state.PauseTiming();
      writes = WriteCalls() - startWrites;
      terminalBytes = sink.Settle() - startBytes;
      struct stat info {};
      stat(file.c_str(), &info);
      printerBytes = info.st_size;
      state.ResumeTiming();
    }
  }
  unlink(file.c_str());
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["time_per_row"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["printer_bytes"] = static_cast<double>(printerBytes);
  state.counters["terminal_bytes"] = static_cast<double>(terminalBytes);
  state.counters["terminal_minimal"] = static_cast<double>(minimalBytes);
  state.counters["write_calls"] = static_cast<double>(writes);
}

BENCHMARK(BM_Print1024RowsToAFile)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
}  // namespace quill
