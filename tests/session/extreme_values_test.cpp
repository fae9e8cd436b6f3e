// Extreme values typed into every numeric field of every window: each screen takes them or
// refuses them, never shows or prints "nan" or "inf", never fails with a table index, and
// the keys that leave it still bring the menu back on an untouched main screen, from which
// Esc ends the program as usual.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/session.h"

namespace quill {
namespace {

// A value "nan" or "inf" as a word of its own, in any case ("Financing" does not count).
bool ShowsNotANumber(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
  for (const char* word : {"nan", "inf"}) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      if ((at == 0 || !letter(text[at - 1])) && (at + 3 >= text.size() || !letter(text[at + 3]))) {
        return true;
      }
    }
  }
  return false;
}

// The typed values: the keyboard has no 'e', so 1e308 types as 1308 with a bell for the 'e'.
const std::vector<std::string> kValues = {
    "0",  "-1", "0.001", "99999999999", "-99999999999", std::string(12, '9'), std::string(12, '-'),
    "-.", ".",  "-0",    "1e308",
};

struct Window {
  const char* name;
  std::string path;  // from the menu's item 1 to the window's first field
  int fields;
};

// Enter on a field keeps its value and moves on, so "\r" x (n - 1) reaches field n.
const Window kWindows[] = {
    {"qualifying", OpenItem(1), 7},
    {"closing down payment", OpenItem(2) + "\r", 5},
    {"closing financing", OpenItem(2) + "{Down}\r", 8},
    {"closing prepaid items", OpenItem(2) + "{Down}{Down}\r", 5},
    {"closing escrow items", OpenItem(2) + "{Down}{Down}{Down}\r", 5},
    {"closing miscellaneous", OpenItem(2) + "{Down}{Down}{Down}{Down}\r", 2},
    {"closing credits", OpenItem(2) + "{Down}{Down}{Down}{Down}{Down}\r", 5},
    {"loan comparison", OpenItem(3), 6},
    {"payment", OpenItem(4), 3},
    {"number of payments", OpenItem(5), 3},
    {"balance", OpenItem(6), 4},
    {"loan amount", OpenItem(7), 3},
    {"amortization schedule", OpenItem(8), 3},
    {"adjustable-rate payments", OpenItem(9), 5},
    {"adjustable-rate amortization", OpenItem(10), 2},
    {"tax year date", OpenItem(11), 3},
    {"accelerated payment window", OpenItem(12), 3},
    {"accelerated years", OpenItem(12) + "{Esc}", 1},
    {"modify payments", OpenItem(13) + "{Esc}", 3},
    {"bi-weekly payment window", OpenItem(14), 3},
    {"increased payments", OpenItem(15) + "{Esc}", 3},
    {"savings", OpenItem(16) + "{Esc}", 2},
};

// Leaves whatever is open: windows, schedules (paged and printed on the way) and prompts;
// the first Esc that reaches the menu ends the program.
const std::string kLeave = "\r{PgDn}{PgUp}{Esc}{PgDn}{F1}p{Esc}{PgDn}{F1}p" + [] {
  std::string keys;
  for (int i = 0; i < 12; ++i) {
    keys += "{Esc}";
  }
  return keys;
}();

class ExtremeValues : public ::testing::TestWithParam<Window> {};

TEST_P(ExtremeValues, EveryFieldTakesOrRefusesThemAndTheMenuComesBack) {
  const Window& w = GetParam();
  // The menu with the window's item highlighted, as the program shows it before Enter.
  auto reference = RunSession(std::string(w.path).substr(0, std::string(w.path).find('\r')));
  ASSERT_TRUE(reference->exhausted);
  const ScreenImage menu = reference->console.image();

  for (int field = 1; field <= w.fields; ++field) {
    for (const std::string& value : kValues) {
      SCOPED_TRACE(std::string(w.name) + ", field " + std::to_string(field) + ", typed '" + value +
                   "'");
      std::string script = w.path;
      for (int n = 1; n < field; ++n) {
        script += "\r";
      }
      script += value + "\r" + kLeave;
      auto run = PrepareSession(script);
      std::string shown;  // the first screen row that showed a non-number
      std::vector<ScreenImage> frames;
      run->console.on_present = [&](const ScreenImage& image, const CursorState&) {
        if (frames.size() == 2) {
          frames.erase(frames.begin());
        }
        frames.push_back(image);
        for (int row = 1; row <= kScreenRows && shown.empty(); ++row) {
          if (ShowsNotANumber(run->console.Row(row))) {
            shown = run->console.Row(row);
          }
        }
      };
      try {
        quill::Run(*run);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the program failed: " << error.what();
        continue;
      }
      EXPECT_EQ(shown, "");
      EXPECT_FALSE(ShowsNotANumber(run->printer.bytes()));
      ASSERT_TRUE(run->ended) << run->console.Dump();
      EXPECT_TRUE(run->result.version_line);
      EXPECT_EQ(run->result.code, 0);
      // The frame before the exit is the menu waiting for that Esc: the main screen as it was,
      // the highlight wherever the keys left it.
      ASSERT_EQ(frames.size(), 2u);
      int differences = 0;
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          const Cell got = frames[0][CellIndex(column, row)];
          const Cell want = menu[CellIndex(column, row)];
          differences +=
              got.ch != want.ch || (got.attr != want.attr && got.attr != 0x70 && want.attr != 0x70);
        }
      }
      EXPECT_EQ(differences, 0);
      for (double v : {run->ws.loan.LoanAmount, run->ws.loan.RegularPayment,
                       run->ws.arm.ArmLoanAmount, run->ws.arm.ArmFirstPayment,
                       run->ws.tables.Last.TotalInterest(), run->ws.closing.CategoryTotal[2]}) {
        EXPECT_TRUE(std::isfinite(v));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ExtremeValues, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c != '\0'; ++c) {
                             if (*c != ' ' && *c != '-') {
                               name += *c;
                             }
                           }
                           return name;
                         });

}  // namespace
}  // namespace quill
