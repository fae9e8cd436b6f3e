// A small terminal emulator for the encoder tests: it understands exactly the sequences the frame
// encoder may send (CUP, CHA, CUF, CUB, CR, LF, SGR, ED 2, EL, ECH, cursor visibility and shape)
// as xterm does them with automatic wrap off, and fails the test on anything else, so a test can
// compare what a terminal would show with the screen image.
//
// Erasing (ED, EL, ECH) fills cells with blanks in the current colours and no bold, reverse or
// blink (xterm's background-colour erase), or, for a terminal without it (GNU screen), in the
// default colours. After a character is written in the last column terminals differ in where
// the cursor stands, so anything that relies on it (a relative move, a line feed, an erase or
// another character before CR, CHA or CUP) fails the test, as does a line feed that scrolls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::testing {

struct TerminalCell {
  char32_t ch = U' ';
  std::string style;  // the SGR parameters in force, in a normal form: "fg;bg;flags"
};

class VirtualTerminal {
 public:
  VirtualTerminal(int columns, int rows, bool background_color_erase = true)
      : columns_(columns), rows_(rows), background_color_erase_(background_color_erase),
        cells_(static_cast<std::size_t>(columns * rows)) {}

  void feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = escape(bytes, i);
      } else if (byte == '\r') {
        column_ = 1;
        past_last_column_ = false;
        ++i;
      } else if (byte == '\n') {
        expect_known_column("line feed");
        if (row_ >= rows_) {
          ADD_FAILURE() << "line feed on the last row scrolls the terminal";
        }
        row_ = std::min(row_ + 1, rows_);
        ++i;
      } else if (byte < 0x20 || byte == 0x7F) {
        ADD_FAILURE() << "control byte " << int(byte) << " sent to the terminal";
        ++i;
      } else {
        put(decode(bytes, i));
      }
    }
  }

  // The terminal's window is resized: what fits stays, the cursor is kept inside, the colours
  // in force stay.
  void resize(int columns, int rows) {
    std::vector<TerminalCell> cells(static_cast<std::size_t>(columns * rows));
    for (int r = 1; r <= std::min(rows, rows_); ++r) {
      for (int c = 1; c <= std::min(columns, columns_); ++c) {
        cells[static_cast<std::size_t>((r - 1) * columns + (c - 1))] = at(c, r);
      }
    }
    cells_ = std::move(cells);
    columns_ = columns;
    rows_ = rows;
    column_ = std::min(column_, columns);
    row_ = std::min(row_, rows);
    past_last_column_ = false;
  }

  char32_t ch(int column, int row) const { return at(column, row).ch; }
  const std::string& style(int column, int row) const { return at(column, row).style; }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  bool cursor_visible() const { return visible_; }
  int cursor_shape() const { return shape_; }  // DECSCUSR number (0 default, 2 block)

  // Row `row` from `column`, `length` cells, as UTF-8.
  std::string text(int column, int row, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) {
      const char32_t cp = ch(c, row);
      if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
      } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      }
    }
    return out;
  }

 private:
  const TerminalCell& at(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
  }

  std::string current_style() const {
    return fg_ + ";" + bg_ + ";" + (bold_ ? "b" : "") + (reverse_ ? "r" : "") +
           (blink_ ? "k" : "") + (underline_ ? "u" : "");
  }

  // What an erased cell becomes.
  TerminalCell erased() const {
    return background_color_erase_ ? TerminalCell{U' ', fg_ + ";" + bg_ + ";"}
                                   : TerminalCell{U' ', "39;49;"};
  }

  void erase(int row, int from_column, int to_column) {
    for (int c = from_column; c <= std::min(to_column, columns_); ++c) {
      cells_[static_cast<std::size_t>((row - 1) * columns_ + (c - 1))] = erased();
    }
  }

  void expect_known_column(const char* what) {
    if (past_last_column_) {
      ADD_FAILURE() << what << " right after a character in the last column";
      past_last_column_ = false;
    }
  }

  void put(char32_t cp) {
    expect_known_column("character");
    if (row_ < 1 || row_ > rows_ || column_ < 1 || column_ > columns_) {
      ADD_FAILURE() << "character written outside the terminal at " << column_ << "," << row_;
      return;
    }
    cells_[static_cast<std::size_t>((row_ - 1) * columns_ + (column_ - 1))] = {cp, current_style()};
    if (column_ < columns_) {
      ++column_;
    } else {
      past_last_column_ = true;  // automatic wrap is off; where the cursor stands now varies
    }
  }

  static char32_t decode(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) {
      return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
  }

  std::size_t escape(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      ADD_FAILURE() << "unexpected escape sequence";
      return i + 1;
    }
    std::size_t j = i + 2;
    std::string params;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '?') || s[j] == ' ')) {
      params.push_back(s[j++]);
    }
    if (j >= s.size()) {
      ADD_FAILURE() << "cut-off escape sequence";
      return j;
    }
    const char final_byte = s[j];
    apply(params, final_byte);
    return j + 1;
  }

  static std::vector<int> numbers(const std::string& params) {
    std::vector<int> out{0};
    for (char c : params) {
      if (c == ';') {
        out.push_back(0);
      } else if (c >= '0' && c <= '9') {
        out.back() = out.back() * 10 + (c - '0');
      }
    }
    return out;
  }

  void apply(const std::string& params, char final_byte) {
    const auto n = numbers(params);
    const int count = n[0] > 0 ? n[0] : 1;  // the first parameter, 0 or missing counting as 1
    if (final_byte == 'H') {
      row_ = n.size() > 0 && n[0] > 0 ? n[0] : 1;
      column_ = n.size() > 1 && n[1] > 0 ? n[1] : 1;
      past_last_column_ = false;
      if (row_ > rows_ || column_ > columns_) {
        ADD_FAILURE() << "cursor moved outside the terminal: " << params;
      }
    } else if (final_byte == 'G' && n.size() == 1) {
      column_ = std::min(count, columns_);
      past_last_column_ = false;
    } else if (final_byte == 'C' && n.size() == 1) {
      expect_known_column("CUF");
      column_ = std::min(column_ + count, columns_);
    } else if (final_byte == 'D' && n.size() == 1) {
      expect_known_column("CUB");
      column_ = std::max(column_ - count, 1);
    } else if (final_byte == 'X' && n.size() == 1) {
      expect_known_column("ECH");
      erase(row_, column_, column_ + count - 1);
    } else if (final_byte == 'K' && (params.empty() || params == "0")) {
      expect_known_column("EL");
      erase(row_, column_, columns_);
    } else if (final_byte == 'J' && params == "2") {
      for (int r = 1; r <= rows_; ++r) {
        erase(r, 1, columns_);
      }
    } else if (final_byte == 'm') {
      sgr(numbers(params));
    } else if (final_byte == 'l' && params == "?25") {
      visible_ = false;
    } else if (final_byte == 'h' && params == "?25") {
      visible_ = true;
    } else if (final_byte == 'q' && (params == "0 " || params == "2 ")) {
      shape_ = params[0] - '0';
    } else if (final_byte == 'c' && (params == "?0" || params == "?6")) {
      shape_ = params == "?6" ? 2 : 0;
    } else {
      ADD_FAILURE() << "unexpected sequence ESC[" << params << final_byte;
    }
  }

  void sgr(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int p = n[k];
      if (p == 0) {
        fg_ = "39";
        bg_ = "49";
        bold_ = reverse_ = blink_ = underline_ = false;
      } else if (p == 1 || p == 22) {
        bold_ = p == 1;
      } else if (p == 5 || p == 25) {
        blink_ = p == 5;
      } else if (p == 4 || p == 24) {
        underline_ = p == 4;
      } else if (p == 7 || p == 27) {
        reverse_ = p == 7;
      } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39) {
        fg_ = std::to_string(p);
      } else if ((p >= 40 && p <= 47) || p == 49) {
        bg_ = std::to_string(p);
      } else if ((p == 38 || p == 48) && k + 4 < n.size() && n[k + 1] == 2) {
        const std::string rgb = std::to_string(n[k + 2]) + "," + std::to_string(n[k + 3]) + "," +
                                std::to_string(n[k + 4]);
        (p == 38 ? fg_ : bg_) = rgb;
        k += 4;
      } else {
        ADD_FAILURE() << "unexpected SGR parameter " << p;
      }
    }
  }

  int columns_;
  int rows_;
  bool background_color_erase_;
  std::vector<TerminalCell> cells_;
  bool past_last_column_ = false;
  int column_ = 1;
  int row_ = 1;
  std::string fg_ = "39";
  std::string bg_ = "49";
  bool bold_ = false;
  bool reverse_ = false;
  bool blink_ = false;
  bool underline_ = false;
  bool visible_ = true;
  int shape_ = 0;
};

}  // namespace quill::testing
