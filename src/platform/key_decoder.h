// Turns the bytes a terminal sends into DOS keys. A pure state machine: the caller feeds bytes
// with the time they arrived and asks for keys; the decoder does no I/O and reads no clock.
//
// Decoded:
// - escape sequences of the xterm, VT220, rxvt and Linux-console families for the cursor keys,
//   Home, End, Ins, Del, PgUp, PgDn, F1 to F12, Shift-Tab and Ctrl-End, as extended keys with
//   their scan codes; modifier forms (ESC[1;2A, ESC[5;3~, rxvt's ESC[5$ ...) count as the plain
//   key, except that End with Ctrl held (ESC[1;5F, ESC[4;5~, ESC[8^, ...) is Ctrl-End;
// - ESC and a letter as Alt with that letter: the PC keyboard's extended key of the letter
//   (ESC h and ESC H are Alt-H, scan code 35; ESC O starts an SS3 sequence, so only ESC o is
//   Alt-O); the application-keypad forms (ESC O p .. ESC O y, ESC O M ...) as the digits,
//   operators and Enter they stand for;
// - a lone ESC as the Esc key once nothing has followed it for kEscTimeoutMs;
// - CR as Enter, and LF as Enter too unless it directly follows a CR (CR LF is one Enter);
// - 127 (what most terminals send for Backspace) as 8, so Backspace always arrives as 8;
// - every other ASCII control or printable character as itself; NUL (Ctrl-Space) is dropped;
// - one non-ASCII UTF-8 character as one plain key: its code page 437 code when the code page
//   has it in its upper half (e with acute -> 130), otherwise 0xFF. A malformed byte run gives
//   one 0xFF key.
// Unknown sequences (any CSI or SS3 sequence not listed, ESC followed by another character) are
// swallowed whole: none of their bytes becomes a key. A sequence that stalls for kEscTimeoutMs
// is given up and swallowed too.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace quill {

class KeyDecoder {
 public:
  // How long a lone ESC (or an unfinished sequence) waits for the rest of a sequence.
  static constexpr std::int64_t kEscTimeoutMs = 30;
  // The code given to a non-ASCII character the code page does not have.
  static constexpr std::uint8_t kUnknownCharacter = 0xFF;

  // Takes one byte that arrived at `now_ms` (any monotonic millisecond clock). Bytes must be fed
  // in order with non-decreasing times.
  void feed(std::uint8_t byte, std::int64_t now_ms);
  void feed(std::string_view bytes, std::int64_t now_ms);

  // The next decoded key, if any is complete at `now_ms` (a pending lone ESC becomes the Esc
  // key once kEscTimeoutMs have passed since it arrived).
  std::optional<Key> poll(std::int64_t now_ms);

  // True when poll(now_ms) would return a key.
  bool has_key(std::int64_t now_ms);

  // The time at which a pending ESC or unfinished sequence will be settled by poll(); empty
  // when nothing is pending. A reader waits for input at most until then.
  std::optional<std::int64_t> deadline() const;

  // Settles whatever is pending now, as a timeout would (used at the end of input).
  void flush();

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  void expire(std::int64_t now_ms);
  void settle_pending();
  void ground(std::uint8_t byte, std::int64_t now_ms);
  void escape(std::uint8_t byte, std::int64_t now_ms);
  void sequence(std::uint8_t byte, std::int64_t now_ms);
  void linux_function(std::uint8_t byte, std::int64_t now_ms);
  void utf8(std::uint8_t byte, std::int64_t now_ms);
  void start_utf8(std::uint8_t lead, bool swallow);
  void finish_sequence(std::uint8_t final_byte);
  void push_plain(std::uint8_t code);
  void push_extended(std::uint8_t scan);

  State state_ = State::Ground;
  std::int64_t last_byte_ms_ = 0;  // arrival of the last byte of the pending state
  // CSI / SS3 parameter bytes collected so far; `unusable_` marks a sequence that can only be
  // swallowed (too long, intermediate bytes, private markers).
  std::string params_;
  bool unusable_ = false;
  // UTF-8 character in progress.
  std::string utf8_bytes_;
  int utf8_missing_ = 0;
  bool utf8_swallow_ = false;  // the character follows an ESC (Alt + non-ASCII): no key
  // CR LF counts as one Enter.
  bool after_cr_ = false;
  std::int64_t cr_ms_ = 0;
  std::deque<Key> keys_;
};

}  // namespace quill
