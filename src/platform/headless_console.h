// A console for tests: keys come from a script, time is virtual (a delay costs nothing), the
// date is fixed, bells are counted and the last image shown can be read back. A script that
// runs out while the program waits for a key throws ScriptExhausted, so a test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace quill {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script ran out while the program waited for a key") {}
};

// Parses a key script: plain characters stand for themselves (\r is Enter, \t Tab, \x1b Esc);
// names in braces stand for keys: {Esc} {Enter} {Tab} {BS} {Up} {Down} {Left} {Right} {Home}
// {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} {ShiftTab} {CtrlEnd} {AltH} {{ (a brace).
std::vector<Key> ParseKeyScript(std::string_view script);

class HeadlessConsole : public Console {
 public:
  HeadlessConsole() = default;
  explicit HeadlessConsole(std::string_view script) { Type(script); }

  void Type(std::string_view script);
  void Push(Key key) { keys_.push_back(key); }

  void present(const ScreenImage& image, const CursorState& cursor) override;
  Key read_key() override;
  bool key_waiting() override { return !keys_.empty(); }
  void bell() override { ++bells_; }
  void delay(int milliseconds) override { now_ms_ += milliseconds; }
  Date today() override { return date_; }
  void repaint_all() override { ++repaints_; }

  void set_date(Date date) { date_ = date; }
  int bells() const { return bells_; }
  long long now_ms() const { return now_ms_; }
  std::size_t keys_left() const { return keys_.size(); }
  int frames() const { return frames_; }
  // How often the program asked for the whole screen to be painted again.
  int repaints() const { return repaints_; }

  // Called with every image shown, e.g. to capture the title screen.
  std::function<void(const ScreenImage&, const CursorState&)> on_present;

  // The image and cursor last shown.
  const ScreenImage& image() const { return image_; }
  const CursorState& cursor() const { return cursor_; }
  // Row `row` (1-25) of the image as UTF-8 text, 80 characters.
  std::string Row(int row) const;
  // Columns `first` to `last` of a row as UTF-8 text.
  std::string Text(int row, int first, int last) const;
  std::uint8_t AttrAt(int column, int row) const { return image_[CellIndex(column, row)].attr; }
  std::uint8_t CharAt(int column, int row) const { return image_[CellIndex(column, row)].ch; }
  // The whole image as 25 lines of text.
  std::string Dump() const;

 private:
  std::deque<Key> keys_;
  ScreenImage image_{};
  CursorState cursor_{};
  Date date_{};
  int bells_ = 0;
  int frames_ = 0;
  int repaints_ = 0;
  long long now_ms_ = 0;
};

}  // namespace quill
