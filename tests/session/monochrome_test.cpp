// What a monochrome terminal (NO_COLOR) shows of the program's screens: the encoder's rendition
// of each part, read back from a virtual terminal fed with the frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_encoder.h"
#include "platform/virtual_terminal.h"
#include "support/session.h"

namespace quill {
namespace {

using testing::VirtualTerminal;

// The terminal after the session's last frame, encoded in monochrome on an 80 x 25 terminal.
VirtualTerminal MonochromeTerminal(const SessionRun& run) {
  FrameEncoder encoder({ColorMode::Monochrome, true, false});
  VirtualTerminal terminal(80, 25);
  terminal.feed(encoder.encode(run.console.image(), run.console.cursor(), {80, 25}));
  return terminal;
}

constexpr const char* kPlain = "39;49;";
constexpr const char* kBold = "39;49;b";
constexpr const char* kReverse = "39;49;r";
constexpr const char* kBoldReverse = "39;49;br";
constexpr const char* kEdited = "39;49;ru";  // the field being edited: reverse and underline

// A part of a screen and the rendition it must have.
struct Part {
  const char* name;
  int column, row;
  const char* style;
};

void ExpectRenditions(const VirtualTerminal& terminal, const std::vector<Part>& parts) {
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_NE(terminal.ch(part.column, part.row), U' ');
    EXPECT_EQ(terminal.style(part.column, part.row), part.style);
  }
}

// Item 4, the payment window over the main menu, editing the loan amount (defaults).
TEST(Monochrome, PaymentWindowKeepsFieldsLabelsFramesKeysAndHighlightApart) {
  const auto run = RunSession(OpenItem(4));
  ASSERT_TRUE(run->exhausted);
  ASSERT_EQ(run->Text(10, 26, 53), "     Loan Amount:   95000.00");
  const VirtualTerminal terminal = MonochromeTerminal(*run);
  const std::vector<Part> parts = {
      {"the field being edited", 47, 10, kEdited},
      {"another field (the rate)", 47, 12, kReverse},
      {"a label", 31, 10, kPlain},
      {"the window frame", 24, 8, kBold},
      {"the window title", 27, 8, kBold},
      {"the key name Esc", 27, 18, kBold},
      {"the text after the key name", 31, 18, kPlain},
      {"the computed payment", 48, 16, kBold},
      {"the menu highlight", 4, 15, kBoldReverse},
      {"another menu item", 4, 16, kPlain},
      {"a key name of the main screen", 27, 24, kBold},
      {"the text after it", 34, 24, kPlain},
  };
  ExpectRenditions(terminal, parts);
  // The blanks of a field take its rendition too, so that its whole width shows.
  EXPECT_EQ(terminal.text(44, 10, 2), "  ");
  EXPECT_EQ(terminal.style(44, 10), kEdited);
  // The block cursor stands in the field being edited.
  EXPECT_EQ(terminal.cursor_column(), run->console.cursor().column);
  EXPECT_EQ(terminal.cursor_row(), 10);
  EXPECT_TRUE(terminal.cursor_visible());
}

// Item 2, Enter: the down-payment window (blue) over the closing-cost worksheet (red). Its
// fields are red in colour: plain in a reversed window, the labels reversed and bold.
TEST(Monochrome, CategoryWindowKeepsItsRedFieldsApartFromItsLabels) {
  const auto run = RunSession(OpenItem(2) + "\r");
  ASSERT_TRUE(run->exhausted);
  ASSERT_EQ(run->Text(12, 35, 60), "Purchase Price:  100000.00");
  const VirtualTerminal terminal = MonochromeTerminal(*run);
  const std::vector<Part> parts = {
      {"the field being edited", 55, 12, kEdited},
      {"another field", 55, 14, kPlain},
      {"a label", 35, 12, kBoldReverse},
      {"the window frame", 24, 10, kBoldReverse},
      {"the key name Esc", 39, 17, kBoldReverse},
      {"the text after the key name", 43, 17, kReverse},
      {"the shadow", 64, 13, kPlain},
      {"the worksheet highlight", 20, 9, kBoldReverse},
      {"a worksheet value", 40, 9, kPlain},
      {"the worksheet frame", 4, 7, kBold},
  };
  ExpectRenditions(terminal, parts);
}

}  // namespace
}  // namespace quill
