#include "platform/target_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

// A report's bytes as they really are: CR LF line ends, a form feed, a NUL, a byte above 127.
const std::string kReport("Quillbank\r\n\x0c\x00\xff\r\n", 15);

TEST_F(TargetPrinterTest, FileGetsTheExactBytesAppended) {
  {
    std::ofstream(path("out.prn"), std::ios::binary) << "earlier\r\n";
  }
  TargetPrinter printer(path("out.prn"));
  EXPECT_FALSE(printer.is_command());
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write(kReport));
  printer.close();
  // A second printout opens the target again and appends.
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write("Page 2\r\n"));
  printer.close();
  EXPECT_EQ(Contents(path("out.prn")), "earlier\r\n" + kReport + "Page 2\r\n");
}

TEST_F(TargetPrinterTest, DefaultTargetIsQuillPrnInTheCurrentDirectory) {
  TargetPrinter printer("");
  EXPECT_EQ(printer.target(), "quill.prn");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const bool written = printer.ready() && printer.open() && printer.write(kReport);
  printer.close();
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
  EXPECT_FALSE(missing.open());
  EXPECT_FALSE(missing.write("x"));
}

TEST_F(TargetPrinterTest, FullDeviceFailsTheWrite) {
  TargetPrinter printer("/dev/full");
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open());
  EXPECT_FALSE(printer.write(kReport));
  EXPECT_FALSE(printer.write("more"));  // the printout has ended
  printer.close();
}

TEST_F(TargetPrinterTest, CommandGetsTheExactBytes) {
  TargetPrinter printer("|cat > '" + path("piped.prn") + "'");
  EXPECT_TRUE(printer.is_command());
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write(kReport));
  EXPECT_TRUE(printer.write("Page 2\r\n"));
  printer.close();  // waits for the command, so the file is complete now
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
    ASSERT_TRUE(printer.open());
    const std::string chunk(65536, 'x');
    bool failed = false;
    for (int i = 0; i < 400 && !failed; ++i) {
      failed = !printer.write(chunk);
    }
    EXPECT_TRUE(failed);
    printer.close();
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

}  // namespace
}  // namespace quill
