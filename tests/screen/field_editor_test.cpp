/*
 * Runs the field editor against a headless console that feeds it scripted keys, then checks the
 * returned text and value, the key that ended the edit, and the cells and bells left behind. A
 * script must end the edit, by a closing key or by filling the field; if it runs dry first, the
 * console throws ScriptExhausted. The comparison of a stored value with a field's text is tested
 * on its own at the end.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include "platform/headless_console.h"
#include "screen/program_exit.h"

namespace quill {
namespace {

// Edit fills this by position, so the members must keep the order of its return statement.
struct Edited {
  std::string text;
  double value;
  std::uint8_t last_key;
  bool extended;
  std::string shown;  // the field's cells on screen after the edit
  int bells;
  std::size_t keys_left;
};

// Edits `start` in a field of `width` at column 5, row 3 with the keys of `script`.
Edited Edit(const std::string& start, int width, std::string_view script, bool insert = false) {
  HeadlessConsole console(script);
  Screen screen(console);
  EditorState e;
  e.FieldText = start;
  e.FieldWidth = width;
  e.FieldColumn = 5;
  e.FieldRow = 3;
  e.FieldCursor = 0;
  e.InsertMode = insert;
  const EditResult r = EditField(screen, e);
  screen.Present();
  return {r.text,
          r.value,
          r.key.code,
          r.key.extended,
          console.Text(3, 5, 4 + width),
          console.bells(),
          console.keys_left()};
}

// With no key to read, the editor throws at its first wait and leaves the cursor where it put it.
// The number starts at offset 4 of the text, so the cursor belongs on offset 3, column 23.
TEST(EditField, CursorStartsOnTheBlankBeforeTheNumber) {
  HeadlessConsole console("");
  Screen screen(console);
  EditorState e;
  e.FieldText = "    123.45";
  e.FieldWidth = 10;
  e.FieldColumn = 20;
  e.FieldRow = 2;
  EXPECT_THROW(EditField(screen, e), ScriptExhausted);
  EXPECT_EQ(console.cursor().column, 20 + 3);
  EXPECT_EQ(console.cursor().row, 2);
  EXPECT_EQ(console.cursor().shape, CursorShape::Block);
}

// The first key decides: a digit or Tab drops the old text, a cursor key keeps it for editing. In
// the overwrite case the cursor starts on offset 4, two Rights take it to the 2 of 12.50, and 7
// gives 17.50, or 172.50 in insert mode.
TEST(EditField, KeyScripts) {
  struct Case {
    const char* name;
    const char* start;
    const char* script;
    bool insert;
    const char* text;
    double value;
    std::uint8_t last_key;
  };
  const Case cases[] = {
      {"first digit starts a new value", "    123.45", "5\r", false, "5", 5, chr::Enter},
      {"Tab first empties the field", "    123.45", "\t", false, "", 0, chr::Tab},
      {"Enter first keeps the value", "    123.45", "\r", false, "123.45", 123.45, chr::Enter},
      {"Down first keeps the value", "    123.45", "{Down}", false, "123.45", 123.45, scan::Down},
      {"Esc first keeps the text", "    123.45", "{Esc}", false, "123.45", 123.45, chr::Esc},
      {"overwrite after a cursor key", "     12.50", "{Right}{Right}7\r", false, "17.50", 17.5,
       chr::Enter},
      {"insert after a cursor key", "     12.50", "{Right}{Right}7\r", true, "172.50", 172.5,
       chr::Enter},
      {"backspace at position 0 does nothing", "    123.45", "{Home}{BS}\r", false, "123.45",
       123.45, chr::Enter},
      {"backspace removes left", "    123.45", "{End}{BS}{BS}\r", false, "123.", 123, chr::Enter},
      {"delete under the cursor", "    123.45", "{Right}{Del}\r", false, "23.45", 23.45,
       chr::Enter},
      {"two decimal points read as 0", "", "1.2.3\r", false, "1.2.3", 0, chr::Enter},
      {"two minus signs read as 0", "", "--5\r", false, "--5", 0, chr::Enter},
      {"left at position 0 ends", "    123.45", "{Home}{Left}", false, "123.45", 123.45,
       scan::Left},
      {"F1 ends the edit", "    123.45", "{F1}", false, "123.45", 123.45, scan::F1},
      {"Shift-Tab ends the edit", "  9", "{ShiftTab}", false, "9", 9, scan::ShiftTab},
      {"Ins toggles without ending", "   5", "{Ins}{Left}{Left}{Left}", false, "5", 5, scan::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Width 12 exceeds the longest start text, 10 characters, so no case ends by filling the
    // field, which would report key 0.
    const Edited r = Edit(c.start, 12, c.script, c.insert);
    EXPECT_EQ(r.text, c.text);
    EXPECT_DOUBLE_EQ(r.value, c.value);
    EXPECT_EQ(r.last_key, c.last_key);
    EXPECT_EQ(r.keys_left, 0u);
  }
}

// The 1 replaces the old 7 and the 3 fills the last cell, which ends the edit without Enter.
TEST(EditField, FullFieldEndsWithKeyZero) {
  const Edited r = Edit("  7", 3, "123");
  EXPECT_EQ(r.text, "123");
  EXPECT_EQ(r.value, 123);
  EXPECT_EQ(r.last_key, 0);
  EXPECT_EQ(r.shown, "123");
}

TEST(EditField, StartTextLongerThanTheFieldStillWaitsForAKey) {
  // Nothing numeric in the first cells: the cursor stops on the field's last cell.
  const Edited r = Edit("abcdefgh", 3, "7\r");
  EXPECT_EQ(r.keys_left, 0u);
  EXPECT_EQ(r.last_key, chr::Enter);
  EXPECT_EQ(r.text, "7");
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(r.shown, "7  ");
}

// The cursor starts on the blank at offset 0; two Rights reach offset 2, the last cell, and the
// third ends the edit.
TEST(EditField, RightAtLastPositionEnds) {
  const Edited r = Edit(" 12", 3, "{Right}{Right}{Right}");
  EXPECT_EQ(r.last_key, scan::Right);
  EXPECT_TRUE(r.extended);
  EXPECT_EQ(r.value, 12);
}

TEST(EditField, RefusedKeysRingTheBell) {
  // A letter, a non-ASCII byte and an unknown extended key are refused; the letter still
  // counts as the first key and empties the field.
  HeadlessConsole console;
  console.Type("x");
  console.Push(Key{0xE9, false});
  console.Push(Key{0x47 + 40, true});
  console.Type("4\r");
  Screen screen(console);
  EditorState e;
  e.FieldText = "  99";
  e.FieldWidth = 4;
  const EditResult r = EditField(screen, e);
  EXPECT_EQ(console.bells(), 3);
  EXPECT_EQ(r.text, "4");
  EXPECT_EQ(r.value, 4);
}

// Esc does not bring the old number back: 77 stays as the value, and blanks cover the rest of
// 123.45.
TEST(EditField, ShowsTextPaddedAndTypingRewritesIt) {
  const Edited r = Edit("    123.45", 10, "77{Esc}");
  EXPECT_EQ(r.shown, "77        ");
  EXPECT_EQ(r.value, 77);
  EXPECT_EQ(r.last_key, chr::Esc);
}

TEST(EditField, CtrlEndEndsTheProgram) {
  HeadlessConsole console("{CtrlEnd}");
  Screen screen(console);
  screen.SetColors(14, 4);
  screen.WriteAt(1, 1, "something");
  EditorState e;
  e.FieldText = "1";
  e.FieldWidth = 5;
  EXPECT_THROW(EditField(screen, e), ProgramExit);
  screen.Present();
  EXPECT_EQ(console.Row(1), std::string(80, ' '));
  EXPECT_EQ(console.AttrAt(1, 1), 0x07);
  EXPECT_EQ(console.cursor().shape, CursorShape::Default);
}

// The value must equal the number the text reads as. 7.2004 and 7.1999999999 would both show as
// 7.200 at three decimals, yet neither matches. Empty text reads as 0.
TEST(ReadsAsShown, AValueComparesAtTheDecimalsItsFieldShows) {
  EXPECT_TRUE(ReadsAsShown(7.2, " 7.200"));
  EXPECT_FALSE(ReadsAsShown(7.2004, " 7.200"));
  EXPECT_TRUE(ReadsAsShown(0, ""));
  EXPECT_TRUE(ReadsAsShown(-3, "    -3"));
  EXPECT_FALSE(ReadsAsShown(7.1999999999, " 7.200"));
}

}  // namespace
}  // namespace quill
