// Any key stream into a field of any width (0-255) at any place of the screen, with any start
// text, cursor and insert mode: each edit ends with a key, a finite value read back from the
// text, the cursor on the field's first cell and a text no longer than it may grow; the image
// keeps the cursor on the screen. Ctrl-End ends the run, as it ends the program.
//
// Input: width, column, row, flags (bit 0 insert mode, the rest the start cursor), the start
// text's length and bytes, then keys: a byte below 0xE0 is that character, one from 0xE0 up
// an extended key from kExtended.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless_console.h"
#include "screen/field_editor.h"
#include "screen/program_exit.h"
#include "screen/screen.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "field editor fuzz: %s\n", what);
    std::abort();
  }
}

namespace scan = quill::scan;
// Every extended key of the program, and a few scan codes it does not know.
constexpr std::array<std::uint8_t, 32> kExtended = {scan::ShiftTab,
                                                    scan::AltH,
                                                    scan::F1,
                                                    scan::F2,
                                                    scan::F3,
                                                    scan::F4,
                                                    scan::F5,
                                                    scan::F6,
                                                    scan::F7,
                                                    scan::F8,
                                                    scan::F9,
                                                    scan::F10,
                                                    scan::Home,
                                                    scan::Up,
                                                    scan::PgUp,
                                                    scan::Left,
                                                    scan::Right,
                                                    scan::End,
                                                    scan::Down,
                                                    scan::PgDn,
                                                    scan::Ins,
                                                    scan::Del,
                                                    scan::Left,
                                                    scan::Right,
                                                    scan::Home,
                                                    scan::End,
                                                    scan::Del,
                                                    scan::CtrlEnd,
                                                    0,
                                                    1,
                                                    133,
                                                    255};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) {
    return 0;
  }
  quill::HeadlessConsole console;
  quill::Screen screen(console);
  quill::EditorState e;
  e.FieldWidth = data[0];
  e.FieldColumn = data[1] % quill::kScreenColumns + 1;
  e.FieldRow = data[2] % quill::kScreenRows + 1;
  e.InsertMode = (data[3] & 1) != 0;
  e.FieldCursor = data[3] >> 1;
  std::size_t at = 5;
  const std::size_t start_length = std::min<std::size_t>(data[4], size - at);
  e.FieldText.assign(reinterpret_cast<const char*>(data + at), start_length);
  at += start_length;
  for (; at < size; ++at) {
    const std::uint8_t b = data[at];
    console.Push(b < 0xE0 ? quill::Key{b, false} : quill::Key{kExtended[b - 0xE0], true});
  }

  const std::size_t longest = std::max<std::size_t>(start_length, std::max(1, e.FieldWidth));
  try {
    while (true) {
      const std::size_t keys_before = console.keys_left();
      const quill::EditResult edit = quill::EditField(screen, e);
      Require(console.keys_left() < keys_before, "an edit that ended without a key");
      Require(std::isfinite(edit.value), "a value that is not finite");
      Require(e.FieldCursor == 0, "the cursor not back on the first cell");
      Require(e.FieldText.size() <= longest, "a text longer than the field allows");
      const quill::CursorState cursor = console.cursor();
      Require(cursor.column >= 1 && cursor.column <= quill::kScreenColumns && cursor.row >= 1 &&
                  cursor.row <= quill::kScreenRows,
              "the cursor off the screen");
    }
  } catch (const quill::ScriptExhausted&) {
  } catch (const quill::ProgramExit& exit) {
    Require(exit.code == 0, "Ctrl-End with a code other than 0");
  }
  return 0;
}
