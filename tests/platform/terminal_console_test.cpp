// The terminal console on a pseudo-terminal: what it sends, what it reads, how it gives the
// terminal back. Signal paths run in a forked child, so that ending or stopping it leaves the
// test program alone.
#include "platform/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "virtual_terminal.h"

namespace quill {
namespace {

using testing::VirtualTerminal;

constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l";
constexpr std::string_view kLeave = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

TerminalSettings XtermSettings() {
  TerminalSettings settings;
  settings.encoder = EncoderOptions{ColorMode::Ansi16, true, false};
  settings.alternate_screen = true;
  return settings;
}

struct Pty {
  Pty() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 24;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      throw std::system_error(errno, std::generic_category(), "openpty");
    }
  }
  ~Pty() {
    if (master >= 0) {
      close(master);
    }
    close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  void type(std::string_view bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master, TIOCSWINSZ, &size);
  }
  // Everything the program has sent, read until nothing more comes for `quiet_ms`.
  std::string output(int quiet_ms = 50) const {
    std::string out;
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, quiet_ms) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  int master = -1;
  int slave = -1;
};

ScreenImage Filled(std::uint8_t attr, std::uint8_t ch = ' ') {
  ScreenImage image;
  image.fill(Cell{ch, attr});
  return image;
}

TEST(TerminalConsole, TakesTheTerminalAndGivesItBack) {
  Pty pty;
  termios before{};
  tcgetattr(pty.slave, &before);
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    TerminalConsole console(pty.slave, pty.slave, XtermSettings());
    EXPECT_EQ(pty.output(), kEnter);
    termios raw{};
    tcgetattr(pty.slave, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);  // Ctrl-C and Ctrl-Z keep working
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  }
  EXPECT_EQ(pty.output(), kLeave);
  termios after{};
  tcgetattr(pty.slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST(TerminalConsole, LinuxConsoleIsClearedInsteadOfTheAlternateScreen) {
  Pty pty;
  TerminalSettings settings;
  settings.encoder = EncoderOptions{ColorMode::Ansi16, true, true};
  settings.alternate_screen = false;
  {
    TerminalConsole console(pty.slave, pty.slave, settings);
    EXPECT_EQ(pty.output(), "\x1b[0m\x1b[H\x1b[2J\x1b[?25l\x1b[?7l");
  }
  EXPECT_EQ(pty.output(), "\x1b[0m\x1b[?0c\x1b[?25h\x1b[?7h\x1b[0m\x1b[H\x1b[2J");
}

TEST(TerminalConsole, OnlyOneConsoleAtATime) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  EXPECT_THROW(TerminalConsole(pty.slave, pty.slave, XtermSettings()), std::logic_error);
}

TEST(TerminalConsole, RefusesAnInputThatIsNoTerminal) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  EXPECT_THROW(TerminalConsole(pipe_fds[0], pipe_fds[1], XtermSettings()), std::system_error);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

TEST(TerminalConsole, ReadsDecodedKeys) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  pty.type("\x1b[Ax\x1b[1;5F\r\x7f");
  EXPECT_EQ(console.read_key(), (Key{scan::Up, true}));
  EXPECT_EQ(console.read_key(), (Key{'x', false}));
  EXPECT_EQ(console.read_key(), (Key{scan::CtrlEnd, true}));
  EXPECT_EQ(console.read_key(), (Key{chr::Enter, false}));
  EXPECT_EQ(console.read_key(), (Key{chr::Backspace, false}));
  EXPECT_FALSE(console.key_waiting());
  pty.type("\x1b");  // a lone Esc arrives once the wait for more is over
  EXPECT_EQ(console.read_key(), (Key{chr::Esc, false}));
}

TEST(TerminalConsole, KeysTypedBeforeAndDuringADelayAreKept) {
  Pty pty;
  pty.type("5\r");  // typed before the program took the terminal (line mode still on)
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  pty.type("\x1b[B");
  console.delay(40);
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.read_key(), (Key{'5', false}));
  EXPECT_EQ(console.read_key(), (Key{chr::Enter, false}));
  EXPECT_EQ(console.read_key(), (Key{scan::Down, true}));
}

TEST(TerminalConsole, PresentSendsTheFrameAndThenOnlyChanges) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  pty.output();
  ScreenImage image = Filled(0x07);
  image[0] = Cell{'Q', 0x1E};
  console.present(image, CursorState{1, 1, CursorShape::Hidden});
  EXPECT_EQ(pty.output(), "");  // sent when the program waits
  EXPECT_FALSE(console.key_waiting());
  VirtualTerminal terminal(80, 24);
  terminal.feed(pty.output());
  EXPECT_EQ(terminal.text(1, 1, 2), "Q ");
  EXPECT_EQ(terminal.style(1, 1), "93;44;");

  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'X', 0x07};
  console.present(image, CursorState{1, 1, CursorShape::Hidden});
  console.bell();
  EXPECT_EQ(pty.output(), "\x1b[5;10H\x1b[37;40mX\x1b[H\a");
}

TEST(TerminalConsole, AFrameTheUserCannotSeeIsNeverSent) {
  Pty pty;
  {
    TerminalConsole console(pty.slave, pty.slave, XtermSettings());
    ScreenImage image = Filled(0x07, 'x');
    console.present(image, CursorState{1, 1, CursorShape::Hidden});
    console.delay(0);
    pty.output();
    // The last screen of the program, presented just before it ends: the alternate screen
    // it would go to is left at once.
    console.present(Filled(0x07), CursorState{1, 1, CursorShape::Default});
  }
  EXPECT_EQ(pty.output(), kLeave);
}

TEST(TerminalConsole, ResizeRepaintsEverythingWhileWaitingForAKey) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  ScreenImage image = Filled(0x07);
  image[0] = Cell{'A', 0x07};
  console.present(image, CursorState{1, 1, CursorShape::Hidden});
  pty.output();

  std::thread user([&pty] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty.resize(100, 30);
    kill(getpid(), SIGWINCH);  // the pty is not our controlling terminal: tell ourselves
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty.type("q");
  });
  EXPECT_EQ(console.read_key(), (Key{'q', false}));
  user.join();
  VirtualTerminal terminal(100, 30);
  terminal.feed(pty.output());
  EXPECT_EQ(terminal.text(11, 3, 2), "A ");  // centred: 10 columns and 2 rows in

  pty.resize(60, 20);
  kill(getpid(), SIGWINCH);
  console.key_waiting();
  EXPECT_NE(pty.output().find("QUILL needs 80 x 24 (this one is 60 x 20)"), std::string::npos);
}

TEST(TerminalConsole, ClosedTerminalEndsReadingInsteadOfSpinning) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  pty.type("k");
  pty.output();
  EXPECT_TRUE(console.key_waiting());  // the k is read before the terminal goes
  close(pty.master);
  pty.master = -1;
  EXPECT_EQ(console.read_key(), (Key{'k', false}));  // what came before the end still counts
  EXPECT_THROW(console.read_key(), TerminalClosed);
  EXPECT_TRUE(console.key_waiting());
  console.delay(20);
  EXPECT_THROW(console.read_key(), TerminalClosed);
}

TEST(TerminalConsole, TodayIsTheLocalDate) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, XtermSettings());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const Date date = console.today();
  EXPECT_EQ(date.year, local.tm_year + 1900);
  EXPECT_EQ(date.month, local.tm_mon + 1);
  EXPECT_EQ(date.day, local.tm_mday);
  EXPECT_EQ(date.weekday, local.tm_wday);
}

// Runs `body` in a child that owns a console on the pty; returns the child's wait status and
// collects what it sent. With `stop_and_continue`, the child is continued once it stops.
int RunChild(Pty& pty, void (*body)(TerminalConsole&), std::string& sent,
             bool stop_and_continue = false, std::string* sent_before_continue = nullptr) {
  const pid_t pid = fork();
  if (pid == 0) {
    // A test runner started in the background or under nohup hands down ignored signals, which
    // the console rightly leaves ignored; the child wants the ordinary ones.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGQUIT}) {
      signal(signal_number, SIG_DFL);
    }
    // Its own process group, whose parent (this test) is in the same session: the kernel
    // discards a stop signal to an orphaned group, which the runner's group may be.
    setpgid(0, 0);
    {
      TerminalConsole console(pty.slave, pty.slave, XtermSettings());
      body(console);
    }
    _exit(0);
  }
  int status = 0;
  for (;;) {
    sent += pty.output(20);
    const pid_t done = waitpid(pid, &status, WNOHANG | WUNTRACED);
    if (done == pid && WIFSTOPPED(status) && stop_and_continue) {
      // Everything the child wrote before it stopped is in the terminal; on a loaded machine it
      // may take longer than the usual quiet time to arrive.
      sent += pty.output(250);
      if (sent_before_continue != nullptr) {
        *sent_before_continue = sent;
        termios mode{};
        tcgetattr(pty.slave, &mode);
        EXPECT_NE(mode.c_lflag & ICANON, 0u) << "line mode is back while stopped";
      }
      kill(pid, SIGCONT);
      continue;
    }
    if (done == pid && !WIFSTOPPED(status)) {
      sent += pty.output(250);
      return status;
    }
  }
}

TEST(TerminalConsole, EndingSignalsRestoreAndExitWith128PlusSignal) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    Pty pty;
    termios before{};
    tcgetattr(pty.slave, &before);
    static int to_raise;
    to_raise = signal_number;
    std::string sent;
    const int status = RunChild(
        pty,
        [](TerminalConsole& console) {
          console.present(Filled(0x07), CursorState{1, 1, CursorShape::Block});
          raise(to_raise);
        },
        sent);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
    EXPECT_TRUE(sent.ends_with(kLeave)) << sent.substr(sent.size() > 40 ? sent.size() - 40 : 0);
    termios after{};
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
  }
}

TEST(TerminalConsole, CrashRestoresAndStillDiesOfItsSignal) {
  Pty pty;
  std::string sent;
  const int status = RunChild(
      pty, [](TerminalConsole&) { std::abort(); }, sent);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_TRUE(sent.ends_with(kLeave));
  termios after{};
  tcgetattr(pty.slave, &after);
  EXPECT_NE(after.c_lflag & ICANON, 0u);
}

TEST(TerminalConsole, SuspendGivesTheTerminalBackAndContinueRepaints) {
  Pty pty;
  std::string sent;
  std::string before_continue;
  const int status = RunChild(
      pty,
      [](TerminalConsole& console) {
        ScreenImage image = Filled(0x07);
        image[0] = Cell{'S', 0x07};
        console.present(image, CursorState{1, 1, CursorShape::Hidden});
        raise(SIGTSTP);
        console.key_waiting();  // notices the continue and repaints
      },
      sent, true, &before_continue);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(before_continue.ends_with(kLeave));
  const std::string after = sent.substr(before_continue.size());
  // Taken back, painted in full, given back at the normal end.
  EXPECT_TRUE(after.starts_with(kEnter)) << after.substr(0, 30);
  EXPECT_NE(after.find("\x1b[0;37;40m\x1b[2J\x1b[HS"), std::string::npos);
  EXPECT_TRUE(after.ends_with(kLeave));
}

// TerminalUsable looks at the process's own standard input and output, so each case runs in a
// child whose descriptors 0 and 1 are set up for it; the child's exit code is the verdict.
TEST(TerminalUsable, NeedsTerminalsAndATermThatIsNotDumb) {
  struct Case {
    const char* name;
    bool stdin_tty;
    bool stdout_tty;
    const char* term;
    const char* reason;  // "" when usable
  };
  const Case cases[] = {
      {"both terminals", true, true, "xterm-256color", ""},
      {"TERM unset", true, true, nullptr, ""},
      {"dumb terminal", true, true, "dumb",
       "the terminal type \"dumb\" cannot show the full screen"},
      {"input from a pipe", false, true, "xterm", "standard input is not a terminal"},
      {"output to a pipe", true, false, "xterm", "standard output is not a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pty pty;
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(c.stdin_tty ? pty.slave : pipe_fds[0], STDIN_FILENO);
      dup2(c.stdout_tty ? pty.slave : pipe_fds[1], STDOUT_FILENO);
      if (c.term != nullptr) {
        setenv("TERM", c.term, 1);
      } else {
        unsetenv("TERM");
      }
      std::string reason;
      const bool usable = TerminalUsable(reason);
      _exit(usable == (*c.reason == '\0') && reason == c.reason ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

struct LocaleCase {
  const char* lc_all;
  const char* lc_ctype;
  const char* lang;
  bool utf8;
};

TEST(TerminalSettings, LocaleDecidesUtf8) {
  const LocaleCase cases[] = {
      {"", "", "en_US.UTF-8", true},
      {"", "", "C.utf8", true},
      {"C", "", "en_US.UTF-8", false},
      {"", "de_DE.ISO-8859-1", "en_US.UTF-8", false},
      {"", "", "", false},
      {"", "", "POSIX", false},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all) + "/" + c.lc_ctype + "/" + c.lang);
    EXPECT_EQ(LocaleIsUtf8(c.lc_all, c.lc_ctype, c.lang), c.utf8);
  }
}

}  // namespace
}  // namespace quill
