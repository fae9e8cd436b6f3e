// The real console: the program's screen on the user's terminal.
//
// Creating it takes the terminal: raw mode (set at once, so keys typed earlier are kept), the
// alternate screen (on the Linux console, which has none, the screen is cleared instead), the
// cursor hidden, automatic line wrap off, signal handlers. Every step registers its undo and
// destroying the console (or restore()) undoes them in reverse order; signals that end or stop
// the program restore the terminal through a fixed async-signal-safe path (terminal_signals.h).
//
// Typical use in main:
//
//   std::string reason;
//   if (!TerminalUsable(reason)) { std::fprintf(stderr, "quill: %s\n", reason.c_str()); return 1; }
//   int code = 0;
//   {
//     TerminalConsole console;          // settings from TERM, COLORTERM, NO_COLOR and the locale
//     try { code = ... run the program (it ends itself, with its exit code) ... }
//     catch (const TerminalClosed&) { code = 1; }   // the terminal is gone: end quietly
//   }                                   // the terminal is given back here
//   ... print the version line on the user's screen ...
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/frame_encoder.h"
#include "platform/key_decoder.h"
#include "platform/terminal_closed.h"
#include "platform/terminal_signals.h"

namespace quill {

// Whether the full-screen program can run here: standard input and output are terminals and
// TERM is not "dumb". When not, `reason` gets the text of the one-line message.
bool TerminalUsable(std::string& reason);

// True when the effective locale (the first set of LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleIsUtf8(std::string_view lc_all, std::string_view lc_ctype, std::string_view lang);

struct TerminalSettings {
  EncoderOptions encoder;
  bool alternate_screen = true;  // false on the Linux console: clear at start and at exit
};

// The settings for this terminal from TERM, COLORTERM, NO_COLOR, LC_ALL, LC_CTYPE and LANG.
TerminalSettings TerminalSettingsFromEnvironment();

class TerminalConsole final : public Console {
 public:
  // The terminal on standard input and output, with settings from the environment.
  TerminalConsole();
  // Throws std::system_error when `input_fd` is not a terminal, std::logic_error when another
  // terminal console exists.
  TerminalConsole(int input_fd, int output_fd, TerminalSettings settings);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Keeps the frame; it is sent when the program next waits (read_key, key_waiting, delay) or
  // rings the bell. A frame presented last, just before the terminal is given back, is never
  // sent: the user would not see it.
  void present(const ScreenImage& image, const CursorState& cursor) override;
  Key read_key() override;
  bool key_waiting() override;
  void bell() override;
  void delay(int milliseconds) override;
  Date today() override;
  void repaint_all() override { encoder_.invalidate(); }

  // Gives the terminal back now; the destructor does it too. Idempotent.
  void restore();

 private:
  void set_up();
  // Sends the frame last presented, if it has not been sent yet.
  void send_frame();
  // Writes `bytes` while the program holds the terminal. Stops part-way, and returns false,
  // when the terminal is given back or taken again meanwhile (a stop or a continue arrived
  // during the write): the rest would land on the shell's screen, or after the screen set-up
  // in the middle of a cut escape sequence, and the continue repaints everything anyway.
  bool write_all(std::string_view bytes);
  void write_on_restore(std::string_view bytes);
  // Waits at most `timeout_ms` (-1: no limit) for input or a signal and decodes what came.
  void wait_for_input(int timeout_ms);
  // Acts on resizes and continues noted by the signal handlers; repaints the last frame when
  // `repaint` is set and there is one.
  void handle_signals(bool repaint);
  void query_size();
  // Whether the terminal is the program's now (not given back after a stop).
  bool holds_terminal() const;
  // Whether a decoded key may be handed to the program now; drops the keys typed while the
  // terminal is too small to show the screen.
  bool keys_may_act();
  std::int64_t now_ms() const;

  int input_fd_;
  int output_fd_;
  TerminalSettings settings_;
  FrameEncoder encoder_;
  KeyDecoder decoder_;
  TerminalSize size_;
  std::optional<TerminalSignals> signals_;
  std::vector<std::function<void()>> undo_;
  std::optional<ScreenImage> last_image_;
  CursorState last_cursor_;
  bool frame_pending_ = false;                 // last_image_ is not on the terminal yet
  bool closed_ = false;                        // end of input seen
  std::int64_t next_foreground_check_ms_ = 0;  // when handle_signals next looks at the foreground
};

}  // namespace quill
