// Printouts to the real printer channel when the target fails. A target that cannot be opened
// is a printer that is not ready: every key but Esc at the print prompt beeps and waits, the
// prompt's line saying why. A target that opens but fails part-way (a full device, the file-size
// limit, a command that exits non-zero) ends the printout: one bell, the printing window closes,
// the screen underneath is as before and no working value changes. A command that ends at once
// never takes the program down with SIGPIPE; a printer that does not take the bytes never hangs
// it; a file is locked for the length of a printout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless_console.h"
#include "platform/target_printer.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "support/gated_console.h"
#include "support/session.h"
#include "workspace/workspace.h"

namespace quill {
namespace {

struct PrinterSession {
  explicit PrinterSession(const std::string& target) : printer(target) {}
  GatedConsole console;
  TargetPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

// Runs the program with `script` until the keys run out; `prepare` may set up the console first.
std::unique_ptr<PrinterSession>
RunWith(const std::string& target, const std::string& script,
        const std::function<void(PrinterSession&)>& prepare = nullptr) {
  auto run = std::make_unique<PrinterSession>(target);
  if (prepare) {
    prepare(*run);
  }
  run->console.Type(script);
  try {
    RunQuill(run->ctx);
  } catch (const ScriptExhausted&) {
  }
  return run;
}

struct PrintPath {
  const char* name;
  std::string keys;  // from the menu to the screen whose F1 prints
};

const PrintPath kPaths[] = {
    {"amortization schedule", OpenItem(8) + "{Esc}"},
    {"closing-cost worksheet", OpenItem(2)},
    {"tax year", OpenItem(11) + "{Esc}"},
    {"savings payoff", OpenItem(16) + "{Esc}{Esc}"},
    {"adjustable-rate amortization", OpenItem(10)},
};

enum class Outcome { NotReady, FailsPartWay, PrintsOrFails };

struct Fault {
  const char* name;
  std::string target;
  Outcome outcome;
  std::string says = {};  // what the prompt's line says of a printer that is not ready
};

class PrinterFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUILL_TEST_TMP");
    std::string pattern =
        (base != nullptr ? std::string(base) : ::testing::TempDir()) + "/faults-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = std::signal(SIGPIPE, SIG_DFL);  // a SIGPIPE would end this test program
  }
  void TearDown() override {
    std::signal(SIGPIPE, previous_);
    std::filesystem::remove_all(dir_);
  }

  std::string dir_;
  void (*previous_)(int) = SIG_DFL;
};

void ExpectSameValues(const Workspace& got, const Workspace& want) {
  EXPECT_EQ(got.loan.LoanAmount, want.loan.LoanAmount);
  EXPECT_EQ(got.loan.YearlyRate, want.loan.YearlyRate);
  EXPECT_EQ(got.loan.TermYears, want.loan.TermYears);
  EXPECT_EQ(got.loan.PaymentsPerYear, want.loan.PaymentsPerYear);
  EXPECT_EQ(got.loan.PaymentCount, want.loan.PaymentCount);
  EXPECT_EQ(got.loan.PeriodRate, want.loan.PeriodRate);
  EXPECT_EQ(got.loan.RegularPayment, want.loan.RegularPayment);
  EXPECT_EQ(got.tables.Last.TotalInterest(), want.tables.Last.TotalInterest());
  EXPECT_EQ(got.tables.Last.TotalPaid(), want.tables.Last.TotalPaid());
  EXPECT_EQ(got.closing.CategoryTotal, want.closing.CategoryTotal);
  ASSERT_EQ(got.tables.Last.size(), want.tables.Last.size());
  for (int n = 1; n <= got.tables.Last.size(); ++n) {
    const ScheduleRow& a = got.tables.Last[n];
    const ScheduleRow& b = want.tables.Last[n];
    ASSERT_TRUE(a.Payment == b.Payment && a.Balance == b.Balance &&
                a.InterestToDate == b.InterestToDate)
        << "schedule row " << n;
  }
}

TEST_F(PrinterFaults, EveryPrintoutEndsAsTheFaultSays) {
  ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  const std::string readOnly = dir_ + "/read-only.prn";
  { std::ofstream(readOnly) << ""; }
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  // Root may write a file of mode 0444: then it is a working printer.
  const bool readOnlyWritable = access(readOnly.c_str(), W_OK) == 0;

  const Fault faults[] = {
      {"missing directory", dir_ + "/missing/out.prn", Outcome::NotReady,
       "Cannot open " + dir_ + "/missing/out.prn: No such file or directory"},
      {"missing device", "/dev/quill-no-such-port/lp0", Outcome::NotReady,
       "Cannot open /dev/quill-no-such-port/lp0: No such file or directory"},
      {"a directory", dir_, Outcome::NotReady, "Cannot open " + dir_ + ": Is a directory"},
      {"a FIFO nobody reads", dir_ + "/fifo", Outcome::NotReady,
       "Cannot open " + dir_ + "/fifo: nothing reads from it"},
      {"a read-only file", readOnly, readOnlyWritable ? Outcome::PrintsOrFails : Outcome::NotReady,
       "Cannot open " + readOnly + ": Permission denied"},
      {"a full device", "/dev/full", Outcome::FailsPartWay},
      // Root may open it for writing; its writes fail.
      {"a file that takes no bytes", "/proc/version",
       access("/proc/version", W_OK) == 0 ? Outcome::FailsPartWay : Outcome::NotReady,
       "Cannot open /proc/version: Permission denied"},
      {"a command that does not exist", "|quill-no-such-command --print", Outcome::NotReady,
       "Cannot run quill-no-such-command: command not found"},
      {"a command that ends at once", "|true", Outcome::PrintsOrFails},
      {"a command that reads 100 bytes", "|head -c 100 >/dev/null", Outcome::PrintsOrFails},
  };
  for (const PrintPath& path : kPaths) {
    // The screen and values the printout starts from, with a working printer.
    auto before = RunWith(dir_ + "/good.prn", path.keys);
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(path.name) + " to " + fault.name + " (" + fault.target + ")");
      // F1 asks for the printer and "p" starts the printout.
      auto run = RunWith(fault.target, std::string(path.keys) + "{F1}p");
      const int bells = run->console.bells() - before->console.bells();
      switch (fault.outcome) {
        case Outcome::NotReady: {
          // The prompt's bell, then one for "p"; the prompt still waits, its line saying why
          // (cut to fit the window). Esc gives up.
          EXPECT_EQ(bells, 2);
          const std::string line = run->console.Text(15, 11, 69);
          if (fault.says.size() <= line.size()) {
            EXPECT_EQ(line, fault.says + std::string(line.size() - fault.says.size(), ' '));
          } else {
            // A long path loses its middle; the start and the reason stay.
            const std::string reason = fault.says.substr(fault.says.rfind(": "));
            EXPECT_EQ(line.substr(0, 20), fault.says.substr(0, 20));
            EXPECT_EQ(line.substr(line.size() - reason.size()), reason);
            EXPECT_NE(line.find("..."), std::string::npos);
          }
          run = RunWith(fault.target, std::string(path.keys) + "{F1}p{Esc}");
          EXPECT_EQ(run->console.bells() - before->console.bells(), 2);
          break;
        }
        case Outcome::FailsPartWay:
          EXPECT_EQ(bells, 2);  // the prompt's bell and the failure's
          break;
        case Outcome::PrintsOrFails:
          EXPECT_TRUE(bells == 1 || bells == 2) << bells;
          break;
      }
      // Back on the screen the printout started from, waiting for its next key.
      EXPECT_EQ(run->console.keys_left(), 0u);
      EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
      ExpectSameValues(run->ws, before->ws);
      EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
    }
  }
}

std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends this test program should a printout hang, so that the hang fails the test.
class Watchdog {
 public:
  Watchdog() { alarm(60); }
  ~Watchdog() { alarm(0); }
};

// Item 8's schedule: F1 asks for the printer and "p" starts the printout.
const std::string kPrintSchedule = std::string(kPaths[0].keys) + "{F1}p";

// A command that reads everything and then fails (exits non-zero or dies from a signal) has
// failed the printout: the bell, as for a write that fails.
TEST_F(PrinterFaults, CommandExitStatusDecidesThePrintout) {
  const struct {
    const char* command;
    int bells;
  } cases[] = {
      {"|cat >/dev/null", 1},
      {"|cat >/dev/null; exit 3", 2},
      {"|cat >/dev/null; kill -TERM $$", 2},
  };
  for (const PrintPath& path : kPaths) {
    auto before = RunWith(dir_ + "/good.prn", path.keys);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(path.name) + " to " + c.command);
      auto run = RunWith(c.command, std::string(path.keys) + "{F1}p");
      EXPECT_EQ(run->console.bells() - before->console.bells(), c.bells);
      EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
    }
  }
}

// A FIFO whose reader never reads takes what fits and then keeps the printout waiting: Esc
// ends it at once, without a bell, and the screen goes on. What the FIFO got is the start of
// the printout.
TEST_F(PrinterFaults, EscEndsAPrintoutThatThePrinterDoesNotTake) {
  Watchdog watchdog;
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  const auto full = [&] {
    int unread = 0;
    return ioctl(reader, FIONREAD, &unread) == 0 && unread >= capacity;
  };
  auto good = RunWith(dir_ + "/good.prn", kPrintSchedule);
  auto before = RunWith(dir_ + "/good.prn", kPaths[0].keys);
  // Esc is typed once the FIFO is full and the printout waits.
  auto run = RunWith(fifo, kPrintSchedule + "{Esc}",
                     [&](PrinterSession& s) { s.console.keys_visible = full; });
  EXPECT_EQ(run->console.keys_left(), 0u);
  EXPECT_EQ(run->console.bells(), before->console.bells() + 1);  // the prompt's only
  EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
  std::string got(static_cast<std::size_t>(capacity), '\0');
  ASSERT_EQ(read(reader, got.data(), got.size()), capacity);
  EXPECT_EQ(got, Contents(dir_ + "/good.prn").substr(0, got.size()));
  close(reader);
}

// A command that never reads is not waited for: the printout ends at once and the command is
// left to end by itself.
TEST_F(PrinterFaults, CommandThatDoesNotReadIsNotWaitedFor) {
  const std::string ended = dir_ + "/ended";
  auto before = RunWith(dir_ + "/good.prn", kPaths[0].keys);
  auto run = RunWith("|sleep 20; touch '" + ended + "'", kPrintSchedule);
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_EQ(run->console.bells(), before->console.bells() + 1);
  EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
}

// Past the file-size limit the printout fails like a full disk: the bell, the program goes on,
// and the file is cut back to what it held before.
TEST_F(PrinterFaults, PrintoutPastTheFileSizeLimitFailsAndIsCutBack) {
  const std::string file = dir_ + "/limited.prn";
  { std::ofstream(file, std::ios::binary) << "earlier\r\n"; }
  auto before = RunWith(dir_ + "/good.prn", kPaths[0].keys);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 20 * 1024;  // ulimit -f 20; the printout is about 31 KB
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  auto run = RunWith(file, kPrintSchedule);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(run->console.bells(), before->console.bells() + 2);
  EXPECT_EQ(Contents(file), "earlier\r\n");
  EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();
}

// A file that another printout holds: this one waits for it and then appends whole, so the two
// never interleave.
TEST_F(PrinterFaults, PrintoutWaitsForAnotherPrintoutOfTheSameFile) {
  const std::string file = dir_ + "/shared.prn";
  const int other = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  auto good = RunWith(dir_ + "/good.prn", kPrintSchedule);
  // The other printout writes its line and ends when this one first waits for it.
  bool otherEnded = false;
  auto run = RunWith(file, kPrintSchedule, [&](PrinterSession& s) {
    s.console.on_key_check = [&] {
      if (!otherEnded) {
        EXPECT_EQ(write(other, "other\r\n", 7), 7);
        flock(other, LOCK_UN);
        otherEnded = true;
      }
    };
  });
  close(other);
  EXPECT_EQ(Contents(file), "other\r\n" + Contents(dir_ + "/good.prn"));
  EXPECT_EQ(run->console.bells(), good->console.bells());
}

// A printout that may have drawn on the terminal (a terminal device, a command) has the whole
// screen painted again; one into a file does not.
TEST_F(PrinterFaults, PrintoutToATerminalRepaintsTheScreen) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  const std::string terminal = ttyname(slave);
  std::string shown;  // what the printout put on the terminal
  const auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
      shown.append(buffer, static_cast<std::size_t>(n));
    }
  };
  const struct {
    std::string target;
    int repaints;
  } cases[] = {{terminal, 1}, {"|cat >/dev/null", 1}, {dir_ + "/file.prn", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    auto run = RunWith(c.target, kPrintSchedule,
                       [&](PrinterSession& s) { s.console.on_key_check = drain; });
    EXPECT_EQ(run->console.repaints(), c.repaints);
    EXPECT_EQ(run->console.bells(), 1);
  }
  drain();
  EXPECT_NE(shown.find("Amortization Schedule"), std::string::npos);
  close(slave);
  close(master);
}

}  // namespace
}  // namespace quill
