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
#include "workspace/context.h"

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

enum class Outcome { NotReady, Fails, Prints };

struct Fault {
  const char* name;
  std::string target;
  Outcome outcome;
  std::string says = {};  // what the prompt's line says of a printer that is not ready or failed
};

// The prompt's line, columns 11 to 69 of row 15, saying `says` (a long one loses its middle).
void ExpectPromptSays(const HeadlessConsole& console, const std::string& says) {
  const std::string line = console.Text(15, 11, 69);
  if (says.size() <= line.size()) {
    EXPECT_EQ(line, says + std::string(line.size() - says.size(), ' '));
  } else {
    const std::string reason = says.substr(says.rfind(": "));
    EXPECT_EQ(line.substr(0, 20), says.substr(0, 20));
    EXPECT_EQ(line.substr(line.size() - reason.size()), reason);
    EXPECT_NE(line.find("..."), std::string::npos);
  }
}

// Types `key` once a frame shows the prompt's line saying `says`, and records that it did.
void TypeOnceSaid(PrinterSession& s, const std::string& says, const std::string& key, bool& said) {
  s.console.on_present = [&s, says, key, &said](const ScreenImage&, const CursorState&) {
    const std::string line = s.console.Text(15, 11, 69);
    if (!said && line.starts_with(says.substr(0, std::min<std::size_t>(says.size(), 20)))) {
      said = true;
      s.console.Type(key);
    }
  };
}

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
      {"a read-only file", readOnly, readOnlyWritable ? Outcome::Prints : Outcome::NotReady,
       "Cannot open " + readOnly + ": Permission denied"},
      {"a full device", "/dev/full", Outcome::Fails,
       "Cannot write to /dev/full: No space left on device"},
      // Root may open it for writing; its writes fail.
      {"a file that takes no bytes", "/proc/version",
       access("/proc/version", W_OK) == 0 ? Outcome::Fails : Outcome::NotReady,
       access("/proc/version", W_OK) == 0 ? "Cannot write to /proc/version: Input/output error"
                                          : "Cannot open /proc/version: Permission denied"},
      {"a command that does not exist", "|quill-no-such-command --print", Outcome::NotReady,
       "Cannot run quill-no-such-command: command not found"},
      // Control bytes in the name are shown, never sent: no bell, no title, one line.
      {"a name with control bytes", "/nonexistent/\x1b]0;PWNED\a\n.prn", Outcome::NotReady,
       "Cannot open /nonexistent/\\x1B]0;PWNED\\x07\\x0A.prn: No such file or directory"},
      {"a command that ends at once", "|true", Outcome::Fails,
       "printer command did not read the report"},
      {"a command that reads 100 bytes", "|head -c 100 >/dev/null", Outcome::Fails,
       "printer command did not read the report"},
      {"a command that closes its input", "|exec 0<&-; sleep 5; exit 1", Outcome::Fails,
       "printer command did not read the report"},
      {"a command that reads and fails", "|cat >/dev/null; exit 3", Outcome::Fails,
       "printer command exited 3"},
      {"a command that is killed", "|cat >/dev/null; kill -TERM $$", Outcome::Fails,
       "printer command died from signal 15"},
      {"a command that works", "|cat >/dev/null", Outcome::Prints},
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
          ExpectPromptSays(run->console, fault.says);
          run = RunWith(fault.target, std::string(path.keys) + "{F1}p{Esc}");
          EXPECT_EQ(run->console.bells() - before->console.bells(), 2);
          break;
        }
        case Outcome::Fails: {
          // The prompt's bell and the failure's; the prompt comes back saying why until a key
          // (typed only once it says so) closes it.
          EXPECT_EQ(bells, 2);
          ExpectPromptSays(run->console, fault.says);
          bool said = false;
          run = RunWith(fault.target, std::string(path.keys) + "{F1}p",
                        [&](PrinterSession& s) { TypeOnceSaid(s, fault.says, "x", said); });
          EXPECT_TRUE(said);
          EXPECT_EQ(run->console.bells() - before->console.bells(), 2);
          break;
        }
        case Outcome::Prints:
          EXPECT_EQ(bells, 1);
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

// A FIFO whose reader stalls in the middle of a page takes what fits and then keeps the printout
// waiting: Esc ends it at once, without a bell, and the screen goes on. What the FIFO got is the
// start of the printout up to the end of a line, then the form feed, which fits.
TEST_F(PrinterFaults, EscEndsAPrintoutThatThePrinterDoesNotTake) {
  Watchdog watchdog;
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  // Whole lines fill the FIFO to within one line of its capacity.
  const auto full = [&] {
    int unread = 0;
    return ioctl(reader, FIONREAD, &unread) == 0 && unread >= capacity - 100;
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
  const ssize_t n = read(reader, got.data(), got.size());
  ASSERT_GT(n, 2);
  got.resize(static_cast<std::size_t>(n));
  ASSERT_EQ(got.substr(got.size() - 3), "\r\n\f");
  got.pop_back();
  EXPECT_EQ(got, Contents(dir_ + "/good.prn").substr(0, got.size()));
  close(reader);
}

// A command that has read the printout but does not end keeps the printing window up: the
// printout waits for it, listening to the keyboard, and Esc gives up: a failed printout, whose
// reason the prompt then shows. One that ends after the old 3-second grace with a failure still
// fails.
TEST_F(PrinterFaults, PrintingWindowStaysUntilTheCommandEndsOrEsc) {
  Watchdog watchdog;
  const std::string ready = dir_ + "/ready";
  auto before = RunWith(dir_ + "/good.prn", kPaths[0].keys);
  std::string shownWhileWaiting;
  bool said = false;
  auto run = RunWith("|cat >/dev/null; touch '" + ready + "'; sleep 30", kPrintSchedule + "{Esc}",
                     [&](PrinterSession& s) {
                       s.console.keys_visible = [&] {
                         if (!std::filesystem::exists(ready)) {
                           return false;
                         }
                         if (shownWhileWaiting.empty()) {
                           shownWhileWaiting = s.console.Text(15, 30, 43);  // the printing window
                         }
                         return true;
                       };
                       TypeOnceSaid(s, "printer command did not end", "x", said);
                     });
  EXPECT_EQ(shownWhileWaiting, "  Stand By.   ");
  EXPECT_TRUE(said);
  EXPECT_EQ(run->console.keys_left(), 0u);
  EXPECT_EQ(run->console.bells(), before->console.bells() + 2);
  EXPECT_TRUE(run->console.image() == before->console.image()) << run->console.Dump();

  said = false;
  run = RunWith("|cat >/dev/null; sleep 4; exit 1", kPrintSchedule,
                [&](PrinterSession& s) { TypeOnceSaid(s, "printer command exited 1", "x", said); });
  EXPECT_TRUE(said);
  EXPECT_EQ(run->console.bells(), before->console.bells() + 2);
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
  bool said = false;
  auto run = RunWith(file, kPrintSchedule, [&](PrinterSession& s) {
    TypeOnceSaid(s, "Cannot write to " + file + ": File too large", "x", said);
  });
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(said);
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
