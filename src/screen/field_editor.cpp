/*
 * Edits one numeric field in place, key by key, and turns the text it ends with into a number.
 * EditField builds a fresh FieldEdit over the caller's EditorState, and its Run loop hands each
 * key to the extended-key or the character handler. A handler returns the key to end the edit, or
 * nothing to go on. Text and insert mode live in the EditorState and outlast the edit, while the
 * first-key rule starts anew with each one.
 */
#include "screen/field_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "screen/program_exit.h"

namespace quill {
namespace {

bool IsNumericChar(std::uint8_t c) {
  return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

std::string Padded(const std::string& text, int width) {
  std::string shown = text;
  if (static_cast<int>(shown.size()) < width) {
    shown.append(width - shown.size(), ' ');
  }
  return shown;
}

// One edit of one field. Each key handler returns the key when it ends the edit.
class FieldEdit {
 public:
  FieldEdit(Screen& screen, EditorState& e)
      : screen_(screen), e_(e), width_(std::max(1, e.FieldWidth)) {}

  EditResult Run() {
    ShowText();
    PlaceCursorAtStart();
    screen_.SetEditedField(e_.FieldColumn, e_.FieldRow, width_);
    std::optional<Key> end;
    // Typing into the last cell moves the cursor to width_, which ends the loop without a key, so
    // the result carries the default Key{}.
    while (!end && e_.FieldCursor < width_) {
      screen_.GotoXY(e_.FieldColumn + e_.FieldCursor, e_.FieldRow);
      screen_.ShowBlockCursor();
      const Key key = screen_.GetKey();
      end = key.extended ? OnExtendedKey(key) : OnCharacter(key.code);
    }
    screen_.HideCursor();
    screen_.ClearEditedField();
    EditResult result{end.value_or(Key{}), e_.FieldText, 0};
    // Strips the blanks from result.text in place, so the copy back into the editor state must
    // come after it.
    result.value = ConvertFieldNumber(result.text);
    e_.FieldText = result.text;
    e_.FieldCursor = 0;
    return result;
  }

 private:
  int TextLength() const { return static_cast<int>(e_.FieldText.size()); }

  void ShowText() {
    screen_.GotoXY(e_.FieldColumn, e_.FieldRow);
    screen_.Write(Padded(e_.FieldText, e_.FieldWidth));
  }

  // The cursor starts on the blank before the number (its first cell when there is none).
  void PlaceCursorAtStart() {
    if (e_.FieldCursor >= width_) {
      e_.FieldCursor = 0;
    }
    // The handlers index the text at the cursor, so it must not stand beyond the text's end;
    // blanks fill the gap.
    if (e_.FieldCursor > TextLength()) {
      e_.FieldText.append(e_.FieldCursor + 1 - e_.FieldText.size(), ' ');
    }
    if (e_.FieldText.empty()) {
      return;
    }
    // For "   12.50" the scan stops at index 3 and the step back leaves the cursor at index 2.
    while (e_.FieldCursor < TextLength() &&
           !IsNumericChar(static_cast<std::uint8_t>(e_.FieldText[e_.FieldCursor]))) {
      ++e_.FieldCursor;
    }
    if (e_.FieldCursor > 0) {
      --e_.FieldCursor;
    }
    // A start text longer than the field with nothing numeric in its first cells would leave
    // the cursor past the field's end and the edit would end before reading a key.
    e_.FieldCursor = std::min(e_.FieldCursor, width_ - 1);
  }

  std::optional<Key> OnExtendedKey(const Key& key) {
    // An extended key, even a refused one, switches off the replacing of the start text, so the
    // old number can be corrected instead of retyped.
    firstKey_ = false;
    if (!IsFieldExitKey(key.code)) {
      screen_.Bell();
      return std::nullopt;
    }
    switch (key.code) {
      case scan::Left:
        return MoveLeft(key);
      case scan::Right:
        return MoveRight(key);
      case scan::Ins:
        e_.InsertMode = !e_.InsertMode;
        return std::nullopt;
      case scan::Del:
        DeleteAtCursor();
        return std::nullopt;
      case scan::Home:
        e_.FieldCursor = 0;
        return std::nullopt;
      case scan::End:
        e_.FieldCursor = std::min(TextLength(), width_ - 1);
        return std::nullopt;
      case scan::CtrlEnd:
        EndProgram();
      default:
        return key;
    }
  }

  // Left and Right move inside the field and end the edit at its edges.
  std::optional<Key> MoveLeft(const Key& key) {
    if (e_.FieldCursor == 0) {
      return key;
    }
    --e_.FieldCursor;
    return std::nullopt;
  }

  std::optional<Key> MoveRight(const Key& key) {
    if (e_.FieldCursor >= width_ - 1) {
      return key;
    }
    ++e_.FieldCursor;
    // Adds a blank so that the cursor never passes the text's end, which the insert in TypeChar
    // relies on.
    if (e_.FieldCursor >= TextLength()) {
      e_.FieldText.push_back(' ');
    }
    return std::nullopt;
  }

  void DeleteAtCursor() {
    if (e_.FieldCursor < TextLength()) {
      e_.FieldText.erase(e_.FieldCursor, 1);
    }
    ShowText();
  }

  // Leaves by exception, so Run neither returns a result nor clears the edited field.
  [[noreturn]] void EndProgram() {
    screen_.FullScreenWindow();
    screen_.SetColors(7, 0);
    screen_.ClrScr();
    screen_.RestoreCursorShape();
    throw ProgramExit{0};
  }

  std::optional<Key> OnCharacter(std::uint8_t c) {
    // Tested before the first-key rule, so Enter on an untouched field hands back its start text.
    if (c == chr::Enter) {
      return Key{c, false};
    }
    // The first typed character replaces the start text; Esc keeps it.
    if (firstKey_) {
      firstKey_ = false;
      if (c != chr::Esc) {
        e_.FieldText.clear();
        e_.FieldCursor = 0;
      }
    }
    if (c == chr::Tab || c == chr::Esc) {
      return Key{c, false};
    }
    if (c == chr::Backspace || c == chr::CtrlBackspace) {
      DeleteBeforeCursor();
    } else if (IsNumericChar(c)) {
      TypeChar(static_cast<char>(c));
    } else {
      screen_.Bell();
    }
    KeepTextInField();
    screen_.HideCursor();
    ShowText();
    return std::nullopt;
  }

  void DeleteBeforeCursor() {
    if (e_.FieldCursor > 0) {
      e_.FieldText.erase(e_.FieldCursor - 1, 1);
      --e_.FieldCursor;
    }
  }

  void TypeChar(char c) {
    // Inserting into a full field pushes its last character out: in 5 cells, 9 typed at index 1 of
    // "12345" gives "19234".
    if (e_.InsertMode) {
      e_.FieldText.insert(e_.FieldText.begin() + e_.FieldCursor, c);
      if (TextLength() > width_) {
        e_.FieldText.resize(width_);
      }
    } else if (e_.FieldCursor < TextLength()) {
      e_.FieldText[e_.FieldCursor] = c;
    } else {
      e_.FieldText.push_back(c);
    }
    ++e_.FieldCursor;
  }

  void KeepTextInField() {
    // TypeChar stays within the width by itself; this shortens an overlong start text, by one
    // character per key.
    if (TextLength() > width_) {
      e_.FieldText.pop_back();
    }
    if (e_.FieldText.size() > kMaxFieldText) {
      e_.FieldText.resize(kMaxFieldText);
    }
  }

  Screen& screen_;
  EditorState& e_;
  const int width_;
  bool firstKey_ = true;
};

}  // namespace

// Being listed here does not by itself end an edit: OnExtendedKey handles Ins, Del, Home and End
// inside the field, and Left and Right until they reach an edge.
bool IsFieldExitKey(std::uint8_t scan) {
  switch (scan) {
    case scan::ShiftTab:
    case scan::Home:
    case scan::Up:
    case scan::PgUp:
    case scan::Left:
    case scan::Right:
    case scan::End:
    case scan::Down:
    case scan::PgDn:
    case scan::Ins:
    case scan::Del:
    case scan::CtrlEnd:
      return true;
    default:
      return scan >= scan::F1 && scan <= scan::F10;
  }
}

double ConvertFieldNumber(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++digits;
    }
  }
  // The whole text must have been consumed with at least one digit, so "-.5" and "5." are numbers
  // while "." and "1-2" give 0. This also keeps out exponents and words such as "inf", which
  // strtod would accept.
  if (digits == 0 || i != text.size()) {
    return 0;
  }
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

// Takes the text by value because the conversion strips its blanks in place.
bool ReadsAsShown(double value, std::string shown) { return value == ConvertFieldNumber(shown); }

EditResult EditField(Screen& screen, EditorState& editor) {
  return FieldEdit(screen, editor).Run();
}

}  // namespace quill
