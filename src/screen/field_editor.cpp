#include "screen/field_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screen/program_exit.h"

namespace quill {
namespace {

bool IsNumericChar(std::uint8_t c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

std::string Padded(const std::string& text, int width) {
  std::string shown = text;
  if (static_cast<int>(shown.size()) < width) {
    shown.append(width - shown.size(), ' ');
  }
  return shown;
}

void ShowText(Screen& screen, const EditorState& e) {
  screen.GotoXY(e.FieldColumn, e.FieldRow);
  screen.Write(Padded(e.FieldText, e.FieldWidth));
}

}  // namespace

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
  if (digits == 0 || i != text.size()) {
    return 0;
  }
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

void EditField(Screen& screen, EditorState& e) {
  bool first_key = true;
  const int width = std::max(1, e.FieldWidth);
  ShowText(screen, e);
  if (e.FieldCursor >= width) {
    e.FieldCursor = 0;
  }
  if (e.FieldCursor > static_cast<int>(e.FieldText.size())) {
    e.FieldText.append(e.FieldCursor + 1 - e.FieldText.size(), ' ');
  }
  if (!e.FieldText.empty()) {
    while (e.FieldCursor < static_cast<int>(e.FieldText.size()) &&
           !IsNumericChar(static_cast<std::uint8_t>(e.FieldText[e.FieldCursor]))) {
      ++e.FieldCursor;
    }
    if (e.FieldCursor > 0) {
      --e.FieldCursor;
    }
    // A start text longer than the field with nothing numeric in its first cells would leave
    // the cursor past the field's end and the edit would end before reading a key.
    e.FieldCursor = std::min(e.FieldCursor, width - 1);
  }
  e.LastKey = 0;
  e.LastKeyExtended = false;
  bool done = false;
  while (!done && e.FieldCursor < width) {
    screen.GotoXY(e.FieldColumn + e.FieldCursor, e.FieldRow);
    screen.ShowBlockCursor();
    const Key key = screen.GetKey();
    if (key.extended) {
      first_key = false;
      if (!IsFieldExitKey(key.code)) {
        screen.Bell();
        continue;
      }
      switch (key.code) {
        case scan::Left:
          if (e.FieldCursor > 0) {
            --e.FieldCursor;
          } else {
            e.LastKey = scan::Left;
            e.LastKeyExtended = true;
            done = true;
          }
          break;
        case scan::Right:
          if (e.FieldCursor < width - 1) {
            ++e.FieldCursor;
            if (e.FieldCursor >= static_cast<int>(e.FieldText.size())) {
              e.FieldText.push_back(' ');
            }
          } else {
            e.LastKey = scan::Right;
            e.LastKeyExtended = true;
            done = true;
          }
          break;
        case scan::Ins:
          e.InsertMode = !e.InsertMode;
          break;
        case scan::Del:
          if (e.FieldCursor < static_cast<int>(e.FieldText.size())) {
            e.FieldText.erase(e.FieldCursor, 1);
          }
          ShowText(screen, e);
          break;
        case scan::Home:
          e.FieldCursor = 0;
          break;
        case scan::End:
          e.FieldCursor = std::min(static_cast<int>(e.FieldText.size()), width - 1);
          break;
        case scan::CtrlEnd:
          screen.FullScreenWindow();
          screen.SetColors(7, 0);
          screen.ClrScr();
          screen.RestoreCursorShape();
          throw ProgramExit{0};
        default:
          e.LastKey = key.code;
          e.LastKeyExtended = true;
          done = true;
          break;
      }
      continue;
    }
    const std::uint8_t c = key.code;
    if (c == chr::Enter) {
      e.FieldCursor = 0;
      e.LastKey = chr::Enter;
      break;
    }
    if (first_key) {
      first_key = false;
      if (c != chr::Esc) {
        e.FieldText.clear();
        e.FieldCursor = 0;
      }
    }
    if (c == chr::Backspace || c == chr::CtrlBackspace) {
      if (e.FieldCursor > 0) {
        e.FieldText.erase(e.FieldCursor - 1, 1);
        --e.FieldCursor;
      }
    } else if (IsNumericChar(c)) {
      if (e.InsertMode) {
        e.FieldText.insert(e.FieldText.begin() + e.FieldCursor, static_cast<char>(c));
        if (static_cast<int>(e.FieldText.size()) > width) {
          e.FieldText.resize(width);
        }
      } else if (e.FieldCursor < static_cast<int>(e.FieldText.size())) {
        e.FieldText[e.FieldCursor] = static_cast<char>(c);
      } else {
        e.FieldText.push_back(static_cast<char>(c));
      }
      ++e.FieldCursor;
    } else if (c == chr::Tab || c == chr::Esc) {
      e.LastKey = c;
      done = true;
    } else {
      screen.Bell();
    }
    if (!done) {
      if (static_cast<int>(e.FieldText.size()) > width) {
        e.FieldText.pop_back();
      }
      if (e.FieldText.size() > kMaxFieldText) {
        e.FieldText.resize(kMaxFieldText);
      }
      screen.HideCursor();
      ShowText(screen, e);
    }
  }
  screen.HideCursor();
  e.FieldValue = ConvertFieldNumber(e.FieldText);
  e.FieldCursor = 0;
}

}  // namespace quill
