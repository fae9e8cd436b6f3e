#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/today.h"

namespace quill {
namespace {

// How long a wait lasts at most before the program looks again whether it is in the terminal's
// foreground (to take the terminal back after `fg`, or to give it up to a shell that took it).
constexpr int kForegroundCheckMs = 200;

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The terminal modes of the program: bytes arrive one by one, unechoed and untranslated, output
// goes out as written. ISIG stays on, so Ctrl-C ends and Ctrl-Z suspends the program.
termios RawMode(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

bool TerminalUsable(std::string& reason) {
  if (isatty(STDIN_FILENO) == 0) {
    reason = "standard input is not a terminal";
    return false;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    reason = "standard output is not a terminal";
    return false;
  }
  if (Environment("TERM") == "dumb") {
    reason = "the terminal type \"dumb\" cannot show the full screen";
    return false;
  }
  return true;
}

bool LocaleIsUtf8(std::string_view lc_all, std::string_view lc_ctype, std::string_view lang) {
  const std::string_view locale = !lc_all.empty() ? lc_all : !lc_ctype.empty() ? lc_ctype : lang;
  std::string lower;
  for (char c : locale) {
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

TerminalSettings TerminalSettingsFromEnvironment() {
  const std::string_view term = Environment("TERM");
  TerminalSettings settings;
  settings.encoder.color = ColorModeFor(term, Environment("COLORTERM"), Environment("NO_COLOR"));
  settings.encoder.utf8 =
      LocaleIsUtf8(Environment("LC_ALL"), Environment("LC_CTYPE"), Environment("LANG"));
  settings.encoder.linux_console = IsLinuxConsole(term);
  settings.encoder.background_color_erase = BackgroundColorEraseFor(term);
  settings.alternate_screen = !settings.encoder.linux_console;
  return settings;
}

TerminalConsole::TerminalConsole()
    : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, TerminalSettingsFromEnvironment()) {}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, TerminalSettings settings)
    : input_fd_(input_fd), output_fd_(output_fd), settings_(settings), encoder_(settings.encoder) {
  try {
    set_up();
  } catch (...) {
    restore();
    throw;
  }
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::set_up() {
  termios saved{};
  if (tcgetattr(input_fd_, &saved) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  }
  const termios raw = RawMode(saved);

  const std::string enter_screen =
      settings_.alternate_screen ? "\x1b[?1049h" : "\x1b[0m\x1b[H\x1b[2J";
  const std::string leave_screen =
      settings_.alternate_screen ? "\x1b[?1049l" : "\x1b[0m\x1b[H\x1b[2J";
  const std::string enter_cursor = "\x1b[?25l\x1b[?7l";  // hidden, no automatic line wrap
  const std::string leave_cursor = std::string("\x1b[0m") +
                                   (settings_.encoder.linux_console ? "\x1b[?0c" : "\x1b[0 q") +
                                   "\x1b[?25h\x1b[?7h";

  // A printer command that has gone away must not end the program.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous_pipe {};
  sigaction(SIGPIPE, &ignore, &previous_pipe);
  undo_.emplace_back([previous_pipe] { sigaction(SIGPIPE, &previous_pipe, nullptr); });

  signals_.emplace(input_fd_, output_fd_, saved, raw, leave_cursor + leave_screen,
                   enter_screen + enter_cursor);
  undo_.emplace_back([this] { signals_.reset(); });

  if (tcsetattr(input_fd_, TCSANOW, &raw) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcsetattr");
  }
  // A terminal that was given back (the program stopped, or continued in the background) is the
  // shell's: these steps are undone only while the program holds it.
  const auto while_held = [this](std::function<void()> step) {
    return [this, step] {
      if (holds_terminal()) {
        step();
      }
    };
  };
  undo_.emplace_back(while_held([this, saved] { tcsetattr(input_fd_, TCSADRAIN, &saved); }));

  undo_.emplace_back(while_held([this, leave_screen] { write_on_restore(leave_screen); }));
  write_all(enter_screen);

  undo_.emplace_back(while_held([this, leave_cursor] { write_on_restore(leave_cursor); }));
  write_all(enter_cursor);

  query_size();
}

void TerminalConsole::restore() {
  while (!undo_.empty()) {
    const std::function<void()> step = std::move(undo_.back());
    undo_.pop_back();
    step();
  }
}

void TerminalConsole::present(const ScreenImage& image, const CursorState& cursor) {
  if (!signals_) {
    return;  // the terminal has been given back
  }
  handle_signals(false);
  last_image_ = image;
  last_cursor_ = cursor;
  frame_pending_ = true;
}

void TerminalConsole::send_frame() {
  if (!frame_pending_ || !holds_terminal() || !last_image_) {
    return;  // in the background the frame waits for the repaint that follows the return
  }
  frame_pending_ = false;
  if (!write_all(encoder_.encode(*last_image_, last_cursor_, size_))) {
    // Cut short by a stop or a continue: what the terminal shows is no longer known.
    encoder_.invalidate();
    frame_pending_ = true;
  }
}

Key TerminalConsole::read_key() {
  send_frame();
  for (;;) {
    if (signals_) {
      handle_signals(true);
    }
    if (keys_may_act()) {
      if (auto key = decoder_.poll(now_ms())) {
        return *key;
      }
    }
    if (closed_ || !signals_) {
      decoder_.flush();
      if (auto key = decoder_.poll(now_ms())) {
        return *key;
      }
      throw TerminalClosed();
    }
    int timeout_ms = kForegroundCheckMs;
    if (const auto deadline = decoder_.deadline()) {
      timeout_ms =
          static_cast<int>(std::clamp<std::int64_t>(*deadline - now_ms(), 0, kForegroundCheckMs));
    }
    wait_for_input(timeout_ms);
  }
}

bool TerminalConsole::key_waiting() {
  if (!signals_) {
    return false;
  }
  handle_signals(true);
  send_frame();
  if (!closed_) {
    wait_for_input(0);
  }
  // At the end of input a key "waits", so that the program reads it and learns of the end.
  return (keys_may_act() && decoder_.has_key(now_ms())) || closed_;
}

void TerminalConsole::bell() {
  send_frame();
  if (holds_terminal()) {
    write_all("\a");
  }
}

void TerminalConsole::delay(int milliseconds) {
  send_frame();
  const std::int64_t end = now_ms() + milliseconds;
  for (;;) {
    if (signals_) {
      handle_signals(true);
    }
    const std::int64_t left = end - now_ms();
    if (left <= 0) {
      return;
    }
    // Keys typed meanwhile are decoded and kept for the next read_key.
    wait_for_input(static_cast<int>(std::min<std::int64_t>(left, kForegroundCheckMs)));
  }
}

Date TerminalConsole::today() { return TodayFromClock(); }

void TerminalConsole::wait_for_input(int timeout_ms) {
  std::array<pollfd, 2> fds{};
  // After the end of input only signals can wake us; while the terminal is given back its input
  // is the shell's (reading it from the background would stop the program).
  fds[0].fd = closed_ || !holds_terminal() ? -1 : input_fd_;
  fds[0].events = POLLIN;
  fds[1].fd = signals_ ? signals_->wake_fd() : -1;
  fds[1].events = POLLIN;
  if (fds[0].fd < 0 && fds[1].fd < 0) {
    if (timeout_ms > 0) {
      const timespec pause{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
      nanosleep(&pause, nullptr);
    }
    return;
  }
  if (poll(fds.data(), fds.size(), timeout_ms) <= 0) {
    return;  // timed out, or interrupted by a signal
  }
  if (fds[1].revents != 0) {
    signals_->drain();
  }
  if ((fds[0].revents & POLLNVAL) != 0) {
    closed_ = true;
  } else if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    std::array<char, 4096> buffer{};
    const ssize_t n = read(input_fd_, buffer.data(), buffer.size());
    if (n > 0) {
      const std::int64_t now = now_ms();
      decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), now);
      // Only the foreground may read the terminal (the background is stopped by SIGTTIN): a key
      // read is the look at the foreground, so the next one waits for a pause in the typing.
      next_foreground_check_ms_ = now + kForegroundCheckMs;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      closed_ = true;  // end of input, or a terminal that has hung up (EIO)
    }
  }
}

void TerminalConsole::handle_signals(bool repaint) {
  // The shell moves the foreground with a SIGCONT, which the handler follows at once; the look
  // every kForegroundCheckMs is for the rest, so a key costs no more than its read and write.
  const std::int64_t now = now_ms();
  if (now >= next_foreground_check_ms_) {
    signals_->follow_foreground();
    next_foreground_check_ms_ = now + kForegroundCheckMs;
  }
  const bool continued = signals_->take_continued();
  const bool resized = signals_->take_resized();
  if (!continued && !resized) {
    return;
  }
  query_size();
  encoder_.invalidate();
  if (repaint) {
    frame_pending_ = true;
    send_frame();
  }
}

bool TerminalConsole::holds_terminal() const { return signals_ && signals_->holds_terminal(); }

bool TerminalConsole::keys_may_act() {
  if (!signals_) {
    return true;  // given back for good: what is left is read to the end
  }
  if (!signals_->holds_terminal()) {
    return false;  // keys typed before the stop wait for the program to come back
  }
  if (!LayoutFor(size_).fits) {
    // Only the too-small notice is shown: a key typed now would act on a screen nobody sees, so
    // it is dropped; keys act again once the screen fits. (Ctrl-C and Ctrl-Z are signals and
    // keep working.)
    while (decoder_.poll(now_ms())) {
    }
    return false;
  }
  return true;
}

void TerminalConsole::query_size() {
  winsize ws{};
  for (int fd : {output_fd_, input_fd_}) {
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
      size_ = TerminalSize{ws.ws_col, ws.ws_row};
      return;
    }
  }
  size_ = TerminalSize{};
}

bool TerminalConsole::write_all(std::string_view bytes) {
  const long continues = signals_ ? signals_->continues() : 0;
  while (!bytes.empty()) {
    if (signals_ && (!signals_->holds_terminal() || signals_->continues() != continues)) {
      return false;
    }
    const ssize_t n = write(output_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{output_fd_, POLLOUT, 0};
      poll(&out, 1, -1);
    } else {
      closed_ = true;
      throw TerminalClosed();
    }
  }
  return true;
}

void TerminalConsole::write_on_restore(std::string_view bytes) {
  try {
    write_all(bytes);
  } catch (const TerminalClosed&) {
    // Nothing more can be done for a terminal that is gone.
  }
}

std::int64_t TerminalConsole::now_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace quill
