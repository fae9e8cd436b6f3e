#include "platform/key_decoder.h"

#include <array>
#include <vector>

#include "platform/cp437.h"

namespace quill {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParams = 16;  // longer parameter strings are swallowed
constexpr int kLargestParam = 99999;    // a parameter number beyond every key's number

// CSI n ~ (and rxvt's n $, n ^, n @): the key numbered n.
struct NumberedKey {
  int number;
  std::uint8_t scan;
};
constexpr std::array<NumberedKey, 20> kNumberedKeys = {{
    {1, scan::Home}, {2, scan::Ins},  {3, scan::Del},  {4, scan::End},  {5, scan::PgUp},
    {6, scan::PgDn}, {7, scan::Home}, {8, scan::End},  {11, scan::F1},  {12, scan::F2},
    {13, scan::F3},  {14, scan::F4},  {15, scan::F5},  {17, scan::F6},  {18, scan::F7},
    {19, scan::F8},  {20, scan::F9},  {21, scan::F10}, {23, scan::F11}, {24, scan::F12},
}};

// CSI x and SS3 x with a letter final: cursor keys, Home/End, F1-F4, Shift-Tab. The lower-case
// arrows are rxvt's shifted (CSI) and control (SS3) forms.
struct LetterKey {
  char final_byte;
  std::uint8_t scan;
};
constexpr std::array<LetterKey, 14> kLetterKeys = {{
    {'A', scan::Up},
    {'B', scan::Down},
    {'C', scan::Right},
    {'D', scan::Left},
    {'H', scan::Home},
    {'F', scan::End},
    {'P', scan::F1},
    {'Q', scan::F2},
    {'R', scan::F3},
    {'S', scan::F4},
    {'a', scan::Up},
    {'b', scan::Down},
    {'c', scan::Right},
    {'d', scan::Left},
}};

// SS3 x of the application keypad: the character the key is labelled with.
struct KeypadKey {
  char final_byte;
  std::uint8_t code;
};
constexpr std::array<KeypadKey, 18> kKeypadKeys = {{
    {'M', chr::Enter},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'X', '='},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
}};

// ESC [ [ x, the Linux console's F1 to F5.
constexpr std::array<LetterKey, 5> kLinuxFunctionKeys = {{
    {'A', scan::F1},
    {'B', scan::F2},
    {'C', scan::F3},
    {'D', scan::F4},
    {'E', scan::F5},
}};

// Splits "1;5" into numbers; an empty field counts as 0. False when a byte other than a digit
// or ';' appears (private markers, sub-parameters): such sequences are not keys.
bool ParseParams(const std::string& text, std::vector<int>& out) {
  out.clear();
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      out.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      // Saturates: no key has a number this large, and sixteen digits would overflow an int.
      value = value > kLargestParam / 10 ? kLargestParam : value * 10 + (c - '0');
    } else {
      return false;
    }
  }
  out.push_back(value);
  return true;
}

// True when an xterm modifier parameter (2 = Shift, 3 = Alt, 5 = Ctrl, ...) includes Ctrl.
bool HasCtrl(int modifier) { return modifier >= 2 && ((modifier - 1) & 4) != 0; }

template <typename Table>
const auto* FindFinal(const Table& table, std::uint8_t final_byte) {
  for (const auto& entry : table) {
    if (static_cast<std::uint8_t>(entry.final_byte) == final_byte) {
      return &entry;
    }
  }
  return static_cast<const typename Table::value_type*>(nullptr);
}

int Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;  // a continuation byte or a byte that never starts a character
}

}  // namespace

void KeyDecoder::feed(std::uint8_t byte, std::int64_t now_ms) {
  expire(now_ms);
  switch (state_) {
    case State::Ground:
      ground(byte, now_ms);
      break;
    case State::Escape:
      escape(byte, now_ms);
      break;
    case State::Csi:
    case State::Ss3:
      sequence(byte, now_ms);
      break;
    case State::LinuxFunction:
      linux_function(byte, now_ms);
      break;
    case State::Utf8:
      utf8(byte, now_ms);
      break;
  }
}

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
  for (char c : bytes) {
    feed(static_cast<std::uint8_t>(c), now_ms);
  }
}

std::optional<Key> KeyDecoder::poll(std::int64_t now_ms) {
  expire(now_ms);
  if (keys_.empty()) {
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyDecoder::has_key(std::int64_t now_ms) {
  expire(now_ms);
  return !keys_.empty();
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (state_ == State::Ground) {
    return std::nullopt;
  }
  return last_byte_ms_ + kEscTimeoutMs;
}

void KeyDecoder::flush() { settle_pending(); }

void KeyDecoder::expire(std::int64_t now_ms) {
  if (state_ != State::Ground && now_ms - last_byte_ms_ >= kEscTimeoutMs) {
    settle_pending();
  }
}

// A pending state with nothing more to come: a lone ESC is the Esc key, a cut-off UTF-8
// character one unknown character, an unfinished sequence nothing.
void KeyDecoder::settle_pending() {
  if (state_ == State::Escape) {
    push_plain(chr::Esc);
  } else if (state_ == State::Utf8 && !utf8_swallow_) {
    push_plain(kUnknownCharacter);
  }
  state_ = State::Ground;
}

void KeyDecoder::ground(std::uint8_t byte, std::int64_t now_ms) {
  const bool follows_cr = after_cr_ && now_ms - cr_ms_ < kEscTimeoutMs;
  after_cr_ = false;
  if (byte == kEsc) {
    state_ = State::Escape;
    last_byte_ms_ = now_ms;
  } else if (byte == '\r') {
    push_plain(chr::Enter);
    after_cr_ = true;
    cr_ms_ = now_ms;
  } else if (byte == '\n') {
    if (!follows_cr) {
      push_plain(chr::Enter);
    }
  } else if (byte == 0x7F) {
    push_plain(chr::Backspace);
  } else if (byte == 0) {
    // NUL (Ctrl-Space, Ctrl-@) means nothing to the program.
  } else if (byte < 0x80) {
    push_plain(byte);
  } else {
    start_utf8(byte, false);
    last_byte_ms_ = now_ms;
  }
}

void KeyDecoder::escape(std::uint8_t byte, std::int64_t now_ms) {
  last_byte_ms_ = now_ms;
  params_.clear();
  unusable_ = false;
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == kEsc) {
    // ESC ESC: the first is the Esc key, the second may start a sequence.
    push_plain(chr::Esc);
  } else if (const std::uint8_t alt = scan::AltLetter(static_cast<char>(byte)); alt != 0) {
    push_extended(alt);  // Alt with a letter, as the PC keyboard gives it
    state_ = State::Ground;
  } else if (byte >= 0x80) {
    start_utf8(byte, true);  // Alt + a non-ASCII letter: swallow the whole character
  } else {
    state_ = State::Ground;  // Alt + any other key: not a key of this program
  }
}

void KeyDecoder::sequence(std::uint8_t byte, std::int64_t now_ms) {
  last_byte_ms_ = now_ms;
  if (state_ == State::Csi && byte == '[' && params_.empty() && !unusable_) {
    state_ = State::LinuxFunction;
  } else if (byte >= 0x30 && byte <= 0x3F) {
    if (params_.size() < kMaxParams) {
      params_.push_back(static_cast<char>(byte));
    } else {
      unusable_ = true;
    }
  } else if (byte == '$') {
    // rxvt ends its shifted keys with '$' (ESC[5$ is Shift-PgUp).
    finish_sequence(byte);
  } else if (byte >= 0x20 && byte <= 0x2F) {
    unusable_ = true;  // intermediate bytes: never part of a key this program knows
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finish_sequence(byte);
  } else {
    // A control or non-ASCII byte cannot be inside a sequence: the sequence is given up and the
    // byte read afresh (an ESC here starts the next sequence).
    state_ = State::Ground;
    feed(byte, now_ms);
  }
}

void KeyDecoder::linux_function(std::uint8_t byte, std::int64_t now_ms) {
  state_ = State::Ground;
  if (const auto* entry = FindFinal(kLinuxFunctionKeys, byte)) {
    push_extended(entry->scan);
  } else if (byte < 0x20 || byte >= 0x7F) {
    feed(byte, now_ms);
  }
}

void KeyDecoder::finish_sequence(std::uint8_t final_byte) {
  const bool ss3 = state_ == State::Ss3;
  state_ = State::Ground;
  std::vector<int> params;
  if (unusable_ || !ParseParams(params_, params) || params.size() > 2) {
    return;
  }
  const int first = params[0];
  const int modifier = params.size() == 2 ? params[1] : (ss3 ? first : 1);

  if (!ss3 && (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@')) {
    for (const auto& entry : kNumberedKeys) {
      if (entry.number == first) {
        // rxvt marks Ctrl with '^' and Ctrl+Shift with '@'.
        const bool ctrl =
            final_byte == '^' || final_byte == '@' || (final_byte == '~' && HasCtrl(modifier));
        push_extended(ctrl && entry.scan == scan::End ? scan::CtrlEnd : entry.scan);
        return;
      }
    }
    return;
  }
  if (ss3) {
    // SS3 forms carry at most a modifier digit (ESC O 5 F) and never a key number.
    if (params.size() == 2 && first > 1) {
      return;
    }
    if (const auto* keypad = FindFinal(kKeypadKeys, final_byte)) {
      push_plain(keypad->code);
      return;
    }
  } else if (first > 1) {
    return;  // ESC[2A and the like are not keys
  }
  if (!ss3 && final_byte == 'Z') {
    push_extended(scan::ShiftTab);
    return;
  }
  if (const auto* letter = FindFinal(kLetterKeys, final_byte)) {
    push_extended(letter->scan == scan::End && HasCtrl(modifier) ? scan::CtrlEnd : letter->scan);
  }
}

void KeyDecoder::start_utf8(std::uint8_t lead, bool swallow) {
  const int length = Utf8Length(lead);
  if (length == 0) {
    state_ = State::Ground;
    if (!swallow) {
      push_plain(kUnknownCharacter);
    }
    return;
  }
  state_ = State::Utf8;
  utf8_bytes_.assign(1, static_cast<char>(lead));
  utf8_missing_ = length - 1;
  utf8_swallow_ = swallow;
}

void KeyDecoder::utf8(std::uint8_t byte, std::int64_t now_ms) {
  if ((byte & 0xC0) != 0x80) {
    // Cut short: the bytes so far are one unknown character, this byte starts afresh.
    state_ = State::Ground;
    if (!utf8_swallow_) {
      push_plain(kUnknownCharacter);
    }
    feed(byte, now_ms);
    return;
  }
  last_byte_ms_ = now_ms;
  utf8_bytes_.push_back(static_cast<char>(byte));
  if (--utf8_missing_ > 0) {
    return;
  }
  state_ = State::Ground;
  if (utf8_swallow_) {
    return;
  }
  // Only the upper half of the code page is taken: the lower glyphs share their codes with
  // control keys (a typed note sign must not become Enter).
  const std::string cp437 = Utf8ToCp437(utf8_bytes_);
  const auto code = cp437.size() == 1 ? static_cast<std::uint8_t>(cp437[0]) : 0;
  push_plain(code >= 0x80 ? code : kUnknownCharacter);
}

void KeyDecoder::push_plain(std::uint8_t code) { keys_.push_back(Key{code, false}); }

void KeyDecoder::push_extended(std::uint8_t scan) { keys_.push_back(Key{scan, true}); }

}  // namespace quill
