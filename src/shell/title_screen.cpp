#include "shell/title_screen.h"

#include <array>
#include <string>
#include <vector>

namespace quill {
namespace {

// Letters as seven rows of strokes; every stroke is two cells wide on screen.
struct Glyph {
  std::array<const char*, 7> rows;
};

const Glyph kQ{{".xx.", "x..x", "x..x", "x..x", "x.xx", ".xx.", "...x"}};
const Glyph kU{{"....", "....", "x..x", "x..x", "x..x", "x..x", ".xxx"}};
const Glyph kI{{".", "x", ".", "x", "x", "x", "x"}};
const Glyph kL{{"x", "x", "x", "x", "x", "x", "x"}};
const Glyph kB{{"x...", "x...", "xxx.", "x..x", "x..x", "x..x", "xxx."}};
const Glyph kA{{"....", "....", ".xx.", "...x", ".xxx", "x..x", ".xxx"}};
const Glyph kN{{"....", "....", "xxx.", "x..x", "x..x", "x..x", "x..x"}};
const Glyph kK{{"x...", "x...", "x..x", "x.x.", "xx..", "x.x.", "x..x"}};

constexpr char kStroke = static_cast<char>(177);      // medium shade
constexpr char kFullShadow = static_cast<char>(219);  // full block
constexpr char kLowShadow = static_cast<char>(220);   // lower half block
constexpr char kHighShadow = static_cast<char>(223);  // upper half block

// Draws one band of eight rows (seven of letters, one of shadow) starting at `first_column`.
// The shadow is the strokes moved one cell right and half a row down: a cell beside a stroke
// shows the lower half block where the stroke begins, the full block beside it, and the upper
// half block on the row below the letters.
void DrawBand(std::vector<std::string>& rows, int first_row, int first_column,
              const std::vector<const Glyph*>& word) {
  std::array<std::string, 8> strokes;
  for (auto& row : strokes) {
    row.assign(80, ' ');
  }
  int column = first_column - 1;
  for (const Glyph* glyph : word) {
    const int width = static_cast<int>(std::string(glyph->rows[0]).size());
    for (int r = 0; r < 7; ++r) {
      for (int px = 0; px < width; ++px) {
        if (glyph->rows[r][px] == 'x') {
          strokes[r][column + 2 * px] = kStroke;
          strokes[r][column + 2 * px + 1] = kStroke;
        }
      }
    }
    column += 2 * width + 2;
  }
  auto is_stroke = [&](int r, int c) {
    return r >= 0 && r < 7 && c >= 0 && c < 80 && strokes[r][c] == kStroke;
  };
  for (int r = 0; r < 8; ++r) {
    std::string& out = rows[first_row - 1 + r];
    for (int c = 0; c < 80; ++c) {
      if (is_stroke(r, c)) {
        out[c] = kStroke;
        continue;
      }
      const bool top = is_stroke(r - 1, c - 1);
      const bool bottom = is_stroke(r, c - 1);
      if (top && bottom) {
        out[c] = kFullShadow;
      } else if (bottom) {
        out[c] = kLowShadow;
      } else if (top) {
        out[c] = kHighShadow;
      }
    }
  }
}

std::array<std::string, 16> BuildTitleRows() {
  std::vector<std::string> rows(16, std::string(80, ' '));
  DrawBand(rows, 1, 24, {&kQ, &kU, &kI, &kL, &kL});
  DrawBand(rows, 9, 21, {&kB, &kA, &kN, &kK});
  std::array<std::string, 16> out;
  for (int i = 0; i < 16; ++i) {
    out[i] = rows[i];
  }
  out[15].resize(79);
  return out;
}

}  // namespace

const std::array<std::string, 16>& TitleRows() {
  static const std::array<std::string, 16> rows = BuildTitleRows();
  return rows;
}

void ShowTitleScreen(Screen& screen) {
  screen.ClrScr();
  screen.TextColor(10);
  screen.GotoXY(1, 1);
  for (const std::string& row : TitleRows()) {
    screen.WriteCp437(row);
  }
  screen.TextColor(7);
}

}  // namespace quill
