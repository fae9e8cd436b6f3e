/*
 * Turns scripted text into queued keys and hands them out one by one, while keeping a copy of the
 * latest screen for reading back. Typed scripts join the back of the queue and reads take from its
 * front, so several scripts play in the order they were typed. The text readers work on the stored
 * copy and build on one another, from a span of columns to a row to the whole screen.
 */
#include "platform/headless_console.h"

#include <map>

#include "platform/cp437.h"

namespace quill {
namespace {

const std::map<std::string, Key, std::less<>>& KeyNames() {
  // The transparent comparator lets find() take a string_view without building a string.
  static const std::map<std::string, Key, std::less<>> names = {
      {"Esc", {chr::Esc, false}},
      {"Enter", {chr::Enter, false}},
      {"Tab", {chr::Tab, false}},
      {"BS", {chr::Backspace, false}},
      {"Up", {scan::Up, true}},
      {"Down", {scan::Down, true}},
      {"Left", {scan::Left, true}},
      {"Right", {scan::Right, true}},
      {"Home", {scan::Home, true}},
      {"End", {scan::End, true}},
      {"PgUp", {scan::PgUp, true}},
      {"PgDn", {scan::PgDn, true}},
      {"Ins", {scan::Ins, true}},
      {"Del", {scan::Del, true}},
      {"F1", {scan::F1, true}},
      {"F2", {scan::F2, true}},
      {"F3", {scan::F3, true}},
      {"F4", {scan::F4, true}},
      {"F5", {scan::F5, true}},
      {"F6", {scan::F6, true}},
      {"F7", {scan::F7, true}},
      {"F8", {scan::F8, true}},
      {"F9", {scan::F9, true}},
      {"F10", {scan::F10, true}},
      {"ShiftTab", {scan::ShiftTab, true}},
      {"CtrlEnd", {scan::CtrlEnd, true}},
      {"AltH", {scan::AltH, true}},
  };
  return names;
}

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '{') {
      // Must come before the search for '}', or "{{" would be read as the start of a key name.
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back({'{', false});
        ++i;
        continue;
      }
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) {
        throw std::invalid_argument("unterminated key name in script");
      }
      const std::string_view name = script.substr(i + 1, close - i - 1);
      const auto found = KeyNames().find(name);
      if (found == KeyNames().end()) {
        throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
      }
      keys.push_back(found->second);
      // Stops on the brace because the loop's ++i steps past it: in "{Up}x", close is 3 and the
      // next character read is 'x' at 4.
      i = close;
      continue;
    }
    keys.push_back({static_cast<std::uint8_t>(c), false});
  }
  return keys;
}

void HeadlessConsole::Type(std::string_view script) {
  // The whole script is parsed before the first key is queued, so a malformed one throws and
  // leaves the queue as it was.
  for (const Key& key : ParseKeyScript(script)) {
    keys_.push_back(key);
  }
}

void HeadlessConsole::present(const ScreenImage& image, const CursorState& cursor) {
  image_ = image;
  cursor_ = cursor;
  ++frames_;
  // Runs last, so a callback that reads the console back already finds this image and frame
  // counted.
  if (on_present) {
    on_present(image, cursor);
  }
}

Key HeadlessConsole::read_key() {
  if (keys_.empty()) {
    throw ScriptExhausted();
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string HeadlessConsole::Text(int row, int first, int last) const {
  std::string out;
  // Both ends are included; a `last` below `first` gives an empty string.
  for (int column = first; column <= last; ++column) {
    AppendUtf8(out, Cp437ToUnicode(image_[CellIndex(column, row)].ch));
  }
  return out;
}

std::string HeadlessConsole::Row(int row) const { return Text(row, 1, kScreenColumns); }

std::string HeadlessConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += Row(row);
    out += '\n';
  }
  return out;
}

}  // namespace quill
