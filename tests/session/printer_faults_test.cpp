// Printouts to the real printer channel when the target fails. A target that cannot be opened
// is a printer that is not ready: every key but Esc at the print prompt beeps and waits. A
// target that opens but fails part-way ends the printout: one bell, the printing window closes,
// the screen underneath is as before and no working value changes. A command that ends at once
// never takes the program down with SIGPIPE.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless_console.h"
#include "platform/target_printer.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "support/session.h"
#include "workspace/workspace.h"

namespace quill {
namespace {

struct PrinterSession {
  explicit PrinterSession(const std::string& target) : printer(target) {}
  HeadlessConsole console;
  TargetPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

// Runs the program with `script` until the keys run out.
std::unique_ptr<PrinterSession> RunWith(const std::string& target, const std::string& script) {
  auto run = std::make_unique<PrinterSession>(target);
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
  EXPECT_EQ(got.tables.ScheduleTotalInterest, want.tables.ScheduleTotalInterest);
  EXPECT_EQ(got.tables.ScheduleTotalPaid, want.tables.ScheduleTotalPaid);
  EXPECT_EQ(got.closing.CategoryTotal, want.closing.CategoryTotal);
  for (int n = 1; n <= kMaxScheduleRows; ++n) {
    const ScheduleRow& a = got.tables.Schedule[n];
    const ScheduleRow& b = want.tables.Schedule[n];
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
      {"missing directory", dir_ + "/missing/out.prn", Outcome::NotReady},
      {"missing device", "/dev/quill-no-such-port/lp0", Outcome::NotReady},
      {"a directory", dir_, Outcome::NotReady},
      {"a FIFO nobody reads", dir_ + "/fifo", Outcome::NotReady},
      {"a read-only file", readOnly, readOnlyWritable ? Outcome::PrintsOrFails : Outcome::NotReady},
      {"a full device", "/dev/full", Outcome::FailsPartWay},
      // Root may open it for writing; its writes fail.
      {"a file that takes no bytes", "/proc/version",
       access("/proc/version", W_OK) == 0 ? Outcome::FailsPartWay : Outcome::NotReady},
      {"a command that does not exist", "|quill-no-such-command --print", Outcome::NotReady},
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
        // The prompt's bell, then one for "p"; the prompt still waits. Esc gives up.
        EXPECT_EQ(bells, 2);
        EXPECT_NE(run->console.Row(15).find("Get Printer Ready"), std::string::npos)
            << run->console.Dump();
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

}  // namespace
}  // namespace quill
