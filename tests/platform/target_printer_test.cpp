#include "platform/target_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quill {
namespace {

class TargetPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUILL_TEST_TMP");
    std::string pattern =
        (base != nullptr ? std::string(base) : ::testing::TempDir()) + "/printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
};

// A wait that nobody stops: the printer must end it by itself.
const StopWaiting kNeverStop = [] { return false; };

bool WriteAll(TargetPrinter& printer, std::string_view bytes) {
  return printer.write(bytes, kNeverStop) == bytes.size();
}

bool ClosePrinted(TargetPrinter& printer) {
  return printer.close(PrintoutEnd::Printed, kNeverStop);
}

// A report's bytes as they really are: CR LF line ends, a form feed, a NUL, a byte above 127.
const std::string kReport("Quillbank\r\n\x0c\x00\xff\r\n", 15);

TEST_F(TargetPrinterTest, FileGetsTheExactBytesAppended) {
  { std::ofstream(path("out.prn"), std::ios::binary) << "earlier\r\n"; }
  TargetPrinter printer(path("out.prn"));
  EXPECT_FALSE(printer.is_command());
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_TRUE(WriteAll(printer, kReport));
  ClosePrinted(printer);
  // A second printout opens the target again and appends.
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_TRUE(WriteAll(printer, "Page 2\r\n"));
  ClosePrinted(printer);
  EXPECT_EQ(Contents(path("out.prn")), "earlier\r\n" + kReport + "Page 2\r\n");
}

TEST_F(TargetPrinterTest, DefaultTargetIsQuillPrnInTheCurrentDirectory) {
  TargetPrinter printer("");
  EXPECT_EQ(printer.target(), "quill.prn");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const bool written = printer.ready() && printer.open(kNeverStop) && WriteAll(printer, kReport);
  ClosePrinted(printer);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(written);
  EXPECT_EQ(Contents(path("quill.prn")), kReport);
}

TEST_F(TargetPrinterTest, TargetComesFromQuillPrinter) {
  setenv("QUILL_PRINTER", "|lp -d office", 1);
  const TargetPrinter command = TargetPrinter::FromEnvironment();
  EXPECT_TRUE(command.is_command());
  EXPECT_EQ(command.target(), "lp -d office");
  unsetenv("QUILL_PRINTER");
  EXPECT_EQ(TargetPrinter::FromEnvironment().target(), "quill.prn");
}

TEST_F(TargetPrinterTest, AskingWhetherReadyCreatesNothing) {
  TargetPrinter printer(path("new.prn"));
  EXPECT_TRUE(printer.ready());
  EXPECT_FALSE(std::filesystem::exists(path("new.prn")));
}

TEST_F(TargetPrinterTest, TargetsThatCannotBeWrittenAreNotReady) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string targets[] = {
      path("missing/out.prn"),  // no such directory
      dir_,                     // a directory
      path("fifo"),             // a device nobody reads
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    TargetPrinter printer(target);
    EXPECT_FALSE(printer.ready());
  }
  TargetPrinter missing(path("missing/out.prn"));
  EXPECT_FALSE(missing.open(kNeverStop));
  EXPECT_FALSE(missing.write("x", kNeverStop) == 1);
}

TEST_F(TargetPrinterTest, FullDeviceFailsTheWrite) {
  TargetPrinter printer("/dev/full");
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_FALSE(WriteAll(printer, kReport));
  EXPECT_FALSE(WriteAll(printer, "more"));  // the printout has ended
  ClosePrinted(printer);
}

TEST_F(TargetPrinterTest, CommandGetsTheExactBytes) {
  TargetPrinter printer("|cat > '" + path("piped.prn") + "'");
  EXPECT_TRUE(printer.is_command());
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_TRUE(WriteAll(printer, kReport));
  EXPECT_TRUE(WriteAll(printer, "Page 2\r\n"));
  ClosePrinted(printer);  // waits for the command, so the file is complete now
  EXPECT_EQ(Contents(path("piped.prn")), kReport + "Page 2\r\n");
}

// A command that ends without reading: the writes fail, and the program lives on (this test
// process keeps the default SIGPIPE action, which would end it).
TEST_F(TargetPrinterTest, CommandThatEndsAtOnceFailsTheWriteWithoutSigpipe) {
  const auto previous = signal(SIGPIPE, SIG_DFL);
  for (const char* target : {"|true", "|exit 0"}) {
    SCOPED_TRACE(target);
    TargetPrinter printer(target);
    ASSERT_TRUE(printer.ready());
    ASSERT_TRUE(printer.open(kNeverStop));
    const std::string chunk(65536, 'x');
    bool failed = false;
    for (int i = 0; i < 400 && !failed; ++i) {
      failed = !WriteAll(printer, chunk);
    }
    EXPECT_TRUE(failed);
    ClosePrinted(printer);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, SIGPIPE), 0);
  }
  signal(SIGPIPE, previous);
}

TEST_F(TargetPrinterTest, CommandsThatCannotStartAreNotReady) {
  for (const char* target : {"|no-such-command-xyz", "|no-such-command-xyz -x | cat", "|", "|  "}) {
    SCOPED_TRACE(target);
    TargetPrinter printer(target);
    EXPECT_FALSE(printer.ready());
  }
  // A path that can be run, and a command line the shell reads itself, are ready.
  EXPECT_TRUE(TargetPrinter("|/bin/cat >/dev/null").ready());
  EXPECT_TRUE(TargetPrinter("|LANG=C cat >/dev/null").ready());
}

// What the print prompt says about a target that is not ready.
TEST_F(TargetPrinterTest, ProblemSaysWhatCannotBeOpenedAndWhy) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const struct {
    std::string target;
    std::string problem;
  } cases[] = {
      {"/nonexistent/x.prn", "Cannot open /nonexistent/x.prn: No such file or directory"},
      {dir_, "Cannot open " + dir_ + ": Is a directory"},
      {path("fifo"), "Cannot open " + path("fifo") + ": nothing reads from it"},
      {"|no-such-command-xyz -x", "Cannot run no-such-command-xyz: command not found"},
      {"|  ", "No printer command given"},
      {path("new.prn"), ""},
      {"|cat >/dev/null", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TargetPrinter printer(c.target);
    EXPECT_EQ(printer.problem(), c.problem);
  }
}

// A printout through a command is printed only when the command read every byte and exited 0;
// anything else failed it, and the printer says why. The report fits in the pipe, so every write
// succeeds whatever the command does; the one that fails only after the old 3-second grace
// still fails.
TEST_F(TargetPrinterTest, CommandMustReadEverythingAndExitZero) {
  const struct {
    const char* command;
    const char* failure;
  } cases[] = {
      {"|cat >/dev/null", ""},
      {"|cat >/dev/null; exit 3", "printer command exited 3"},
      {"|cat >/dev/null; kill -TERM $$", "printer command died from signal 15"},
      {"|true", "printer command did not read the report"},
      {"|head -c 5 >/dev/null", "printer command did not read the report"},
      {"|exec 0<&-; sleep 5; exit 1", "printer command did not read the report"},
      {"|cat >/dev/null; sleep 4; exit 1", "printer command exited 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    TargetPrinter printer(c.command);
    ASSERT_TRUE(printer.open(kNeverStop));
    printer.write(kReport, kNeverStop);
    EXPECT_EQ(ClosePrinted(printer), *c.failure == '\0');
    EXPECT_EQ(printer.failure(), c.failure);
  }
}

// A command that does not read, or reads and never ends, keeps the printout waiting (asking
// whether to stop) for as long as it runs; stopping the wait fails the printout and ends the
// command.
TEST_F(TargetPrinterTest, CommandThatDoesNotFinishIsWaitedForUntilStopped) {
  const struct {
    std::string command;
    const char* failure;
  } cases[] = {
      {"|sleep 30; touch '" + path("ended") + "'", "printer command did not read the report"},
      {"|cat >/dev/null; sleep 30; touch '" + path("ended") + "'", "printer command did not end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    TargetPrinter printer(c.command);
    ASSERT_TRUE(printer.open(kNeverStop));
    ASSERT_TRUE(WriteAll(printer, kReport));
    int asked = 0;
    EXPECT_FALSE(printer.close(PrintoutEnd::Printed, [&] { return ++asked == 5; }));
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(printer.failure(), c.failure);
  }
  EXPECT_FALSE(std::filesystem::exists(path("ended")));

  // A printout that does not fit its pipe waits only until it is stopped.
  TargetPrinter printer("|sleep 30");
  ASSERT_TRUE(printer.open(kNeverStop));
  int asked = 0;
  const std::string large(1 << 20, 'x');
  const std::size_t written = printer.write(large, [&] { return ++asked == 3; });
  EXPECT_EQ(asked, 3);
  EXPECT_LT(written, large.size());
  EXPECT_TRUE(printer.close(PrintoutEnd::Stopped, kNeverStop));
}

// A printer shell killed while a command it started still holds the pipe: the printout has
// failed then and there, saying why, and the shell is reaped at once, not left a zombie.
TEST_F(TargetPrinterTest, AKilledShellFailsThePrintoutAtOnceAndIsReaped) {
  TargetPrinter printer("|echo $$ > '" + path("shell") + "'; sleep 3; :");
  ASSERT_TRUE(printer.open(kNeverStop));
  ASSERT_TRUE(WriteAll(printer, kReport));
  pid_t shell = 0;
  int askedAfterKill = 0;
  const bool printed = printer.close(PrintoutEnd::Printed, [&] {
    if (shell == 0) {
      std::ifstream(path("shell")) >> shell;
      if (shell > 0) {
        kill(shell, SIGKILL);
      }
      return false;
    }
    return ++askedAfterKill == 100;  // two seconds of slices: the sleep still holds the pipe
  });
  EXPECT_FALSE(printed);
  ASSERT_GT(shell, 0);
  EXPECT_LT(askedAfterKill, 100);
  EXPECT_EQ(printer.failure(), "printer command died from signal 9");
  int status = 0;
  EXPECT_EQ(waitpid(shell, &status, WNOHANG), -1);  // no child of ours any more
  EXPECT_EQ(errno, ECHILD);
}

// A write that fails says why, naming the target.
TEST_F(TargetPrinterTest, FailedWriteSaysWhy) {
  TargetPrinter printer("/dev/full");
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_FALSE(WriteAll(printer, kReport));
  EXPECT_FALSE(ClosePrinted(printer));
  EXPECT_EQ(printer.failure(), "Cannot write to /dev/full: No space left on device");
  TargetPrinter missing(path("missing/out.prn"));
  EXPECT_FALSE(missing.open(kNeverStop));
  EXPECT_EQ(missing.failure(),
            "Cannot open " + path("missing/out.prn") + ": No such file or directory");
}

// Into a pipe the bytes go whole lines at a time: a reader that stops reading leaves the pipe
// holding only whole lines.
TEST_F(TargetPrinterTest, PipeTakesWholeLines) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  TargetPrinter printer(path("fifo"));
  ASSERT_TRUE(printer.open(kNeverStop));
  std::string lines;
  for (int n = 1; n <= 200; ++n) {
    lines += "payment " + std::to_string(n) + " of a report line that is long enough\r\n";
  }
  const std::size_t written = printer.write(lines, DontWait);
  ASSERT_GT(written, 0u);
  ASSERT_LT(written, lines.size());
  EXPECT_EQ(lines[written - 1], '\n');
  std::string got(8192, '\0');
  const ssize_t n = read(reader, got.data(), got.size());
  ASSERT_EQ(n, static_cast<ssize_t>(written));
  EXPECT_EQ(got.substr(0, written), lines.substr(0, written));
  printer.close(PrintoutEnd::Stopped, kNeverStop);
  ::close(reader);
}

// A FIFO whose reader never reads takes what fits and then waits until the wait is stopped.
TEST_F(TargetPrinterTest, FifoWhoseReaderNeverReadsWaitsUntilStopped) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TargetPrinter printer(path("fifo"));
  ASSERT_EQ(printer.problem(), "");
  ASSERT_TRUE(printer.open(kNeverStop));
  int asked = 0;
  const std::string large(1 << 20, 'x');
  const std::size_t written = printer.write(large, [&] { return ++asked == 2; });
  EXPECT_EQ(asked, 2);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, large.size());
  EXPECT_TRUE(printer.close(PrintoutEnd::Stopped, kNeverStop));
  ::close(reader);
}

// Asking whether a FIFO is ready does not show its reader an end of input before the printout
// has even begun (a reader that prints what it reads up to the end would quit on it).
TEST_F(TargetPrinterTest, AskingAFifoWhetherReadyLeavesItsReaderReading) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TargetPrinter printer(path("fifo"));
  ASSERT_EQ(printer.problem(), "");
  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), -1);  // a writer is there, nothing written yet
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_TRUE(printer.open(kNeverStop));
  ASSERT_TRUE(WriteAll(printer, kReport));
  EXPECT_TRUE(ClosePrinted(printer));
  std::string got(64, '\0');
  EXPECT_EQ(read(reader, got.data(), got.size()), static_cast<ssize_t>(kReport.size()));
  EXPECT_EQ(got.substr(0, kReport.size()), kReport);
  EXPECT_EQ(read(reader, &byte, 1), 0);  // the end of input comes with the end of the printout
  ::close(reader);
}

// A regular file is locked while a printout writes to it: a second printout waits (asking
// whether to stop) until the first has finished, and the two never interleave.
TEST_F(TargetPrinterTest, SecondPrintoutIntoAFileWaitsForTheFirst) {
  const std::string file = path("shared.prn");
  const int other = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  TargetPrinter printer(file);
  int asked = 0;
  const StopWaiting finishOther = [&] {
    if (++asked == 2) {
      EXPECT_EQ(::write(other, "other\r\n", 7), 7);
      flock(other, LOCK_UN);
    }
    return false;
  };
  ASSERT_TRUE(printer.open(finishOther));
  EXPECT_EQ(asked, 2);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);  // the printout holds the lock now
  ASSERT_TRUE(WriteAll(printer, kReport));
  EXPECT_TRUE(ClosePrinted(printer));
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);  // and gives it back when it ends
  ::close(other);
  EXPECT_EQ(Contents(file), "other\r\n" + kReport);

  // Stopped while waiting for the lock: nothing is written.
  const int holder = ::open(file.c_str(), O_WRONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(printer.open(DontWait));
  ::close(holder);
  EXPECT_EQ(Contents(file), "other\r\n" + kReport);
}

// A failed printout into a regular file is cut back to the file's length at its start; a
// stopped one stays.
TEST_F(TargetPrinterTest, FailedPrintoutIsCutBackStoppedOneStays) {
  const std::string file = path("out.prn");
  { std::ofstream(file, std::ios::binary) << "earlier\r\n"; }
  TargetPrinter printer(file);
  ASSERT_TRUE(printer.open(kNeverStop));
  ASSERT_TRUE(WriteAll(printer, kReport));
  EXPECT_TRUE(printer.close(PrintoutEnd::Failed, kNeverStop));
  EXPECT_EQ(Contents(file), "earlier\r\n");
  ASSERT_TRUE(printer.open(kNeverStop));
  ASSERT_TRUE(WriteAll(printer, "partial\r\n\f"));
  EXPECT_TRUE(printer.close(PrintoutEnd::Stopped, kNeverStop));
  EXPECT_EQ(Contents(file), "earlier\r\npartial\r\n\f");
}

// Past the file-size limit the write fails like a full disk; the program is not ended by
// SIGXFSZ and the file is cut back.
TEST_F(TargetPrinterTest, FileSizeLimitFailsTheWrite) {
  const std::string file = path("limited.prn");
  { std::ofstream(file, std::ios::binary) << "earlier\r\n"; }
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 20 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  TargetPrinter printer(file);
  ASSERT_TRUE(printer.open(kNeverStop));
  const std::string large(100000, 'x');
  const std::size_t written = printer.write(large, kNeverStop);
  printer.close(PrintoutEnd::Failed, kNeverStop);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_LT(written, large.size());
  EXPECT_EQ(Contents(file), "earlier\r\n");
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGXFSZ), 0);
}

// A .csv file holds one whole CSV: each printout goes to the next free name, never appended to
// an earlier table (nor written over a file that is there); a failed one leaves no file.
TEST_F(TargetPrinterTest, CsvTargetGetsOneFileAPrintout) {
  { std::ofstream(path("out-2.csv"), std::ios::binary) << "kept\n"; }
  TargetPrinter printer(path("out.csv"));
  ASSERT_TRUE(printer.takes_csv());
  const char* tables[] = {"a,b\n1,2\n", "a,b\n3,4\n", "a,b\n5,6\n"};
  for (const char* table : tables) {
    ASSERT_TRUE(printer.ready());
    ASSERT_TRUE(printer.open(kNeverStop));
    EXPECT_TRUE(WriteAll(printer, table));
    EXPECT_TRUE(ClosePrinted(printer));
  }
  EXPECT_EQ(Contents(path("out.csv")), tables[0]);
  EXPECT_EQ(Contents(path("out-2.csv")), "kept\n");
  EXPECT_EQ(Contents(path("out-3.csv")), tables[1]);
  EXPECT_EQ(Contents(path("out-4.csv")), tables[2]);
  ASSERT_TRUE(printer.open(kNeverStop));
  EXPECT_TRUE(WriteAll(printer, "a,b\n"));
  printer.close(PrintoutEnd::Failed, kNeverStop);
  EXPECT_FALSE(std::filesystem::exists(path("out-5.csv")));
}

}  // namespace
}  // namespace quill
