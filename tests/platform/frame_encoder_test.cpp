#include "platform/frame_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "virtual_terminal.h"

namespace quill {
namespace {

using testing::VirtualTerminal;

constexpr TerminalSize k80x24{80, 24};
constexpr CursorState kHiddenHome{1, 1, CursorShape::Hidden};

ScreenImage Filled(std::uint8_t attr, std::uint8_t ch = ' ') {
  ScreenImage image;
  image.fill(Cell{ch, attr});
  return image;
}

void Put(ScreenImage& image, int column, int row, std::string_view text, std::uint8_t attr) {
  for (char c : text) {
    image[static_cast<std::size_t>(CellIndex(column++, row))] = Cell{static_cast<std::uint8_t>(c),
                                                                     attr};
  }
}

// DOS colour -> the SGR foreground code of the 16-colour rendering (blue and red, brown and
// cyan swap places between the two numberings).
constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int kBackground[8] = {40, 44, 42, 46, 41, 45, 43, 47};

std::string Expected16(std::uint8_t attr) {
  return std::to_string(kForeground[attr & 15]) + ";" +
         std::to_string(kBackground[(attr >> 4) & 7]) + ";" + ((attr & 0x80) != 0 ? "k" : "");
}

// Every visible cell of the terminal shows the image's character in the image's colours.
void ExpectTerminalShows(const VirtualTerminal& terminal, const ScreenImage& image, int last_row,
                         int row_offset = 0, int column_offset = 0) {
  for (int row = 1; row <= last_row; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = image[static_cast<std::size_t>(CellIndex(column, row))];
      const int tc = column + column_offset;
      const int tr = row + row_offset;
      ASSERT_EQ(terminal.ch(tc, tr), Cp437ToUnicode(cell.ch)) << "cell " << column << "," << row;
      ASSERT_EQ(terminal.style(tc, tr), Expected16(cell.attr)) << "cell " << column << "," << row;
    }
  }
}

TEST(FrameEncoder, FirstFrameRepaintsEverything) {
  ScreenImage image = Filled(0x07);
  Put(image, 3, 7, " Mortgage Qualifying Analysis", 0x70);
  image[static_cast<std::size_t>(CellIndex(1, 5))] = Cell{218, 0x0B};  // top-left corner
  FrameEncoder encoder;
  const std::string out = encoder.encode(image, CursorState{5, 3, CursorShape::Hidden}, k80x24);
  const std::string start = "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H\x1b[37;40m    ";
  EXPECT_EQ(out.substr(0, start.size()), start);
  VirtualTerminal terminal(80, 24);
  terminal.feed(out);
  ExpectTerminalShows(terminal, image, 24);
  EXPECT_EQ(terminal.text(3, 7, 10), " Mortgage ");
  EXPECT_EQ(terminal.text(1, 5, 1), "┌");
  EXPECT_EQ(terminal.cursor_column(), 5);
  EXPECT_EQ(terminal.cursor_row(), 3);
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST(FrameEncoder, IdenticalFrameSendsOnlyTheCursor) {
  const ScreenImage image = Filled(0x1E, 'x');
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  EXPECT_EQ(encoder.encode(image, CursorState{12, 9, CursorShape::Hidden}, k80x24),
            "\x1b[9;12H");
}

TEST(FrameEncoder, OneChangedCell) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);

  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'X', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10HX\x1b[1;1H");

  // Attribute only: the character is sent again with the new colour.
  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'X', 0x04};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10H\x1b[31mX\x1b[1;1H");

  // The colour left by the last frame is remembered: only the foreground changes back.
  image[static_cast<std::size_t>(CellIndex(20, 5))] = Cell{'Y', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;20H\x1b[37mY\x1b[1;1H");
}

TEST(FrameEncoder, ShortGapsAreRewrittenLongGapsJumped) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'a', 0x07};
  image[static_cast<std::size_t>(CellIndex(13, 5))] = Cell{'b', 0x07};
  image[static_cast<std::size_t>(CellIndex(30, 5))] = Cell{'c', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10Ha  b\x1b[5;30Hc\x1b[1;1H");

  // Unchanged cells in another colour are never written over in the current one.
  image[static_cast<std::size_t>(CellIndex(11, 6))] = Cell{' ', 0x70};
  encoder.encode(image, kHiddenHome, k80x24);
  image[static_cast<std::size_t>(CellIndex(10, 6))] = Cell{'d', 0x07};
  image[static_cast<std::size_t>(CellIndex(12, 6))] = Cell{'e', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24),
            "\x1b[6;10H\x1b[37;40md\x1b[6;12He\x1b[1;1H");
}

// The menu loop moves the highlight from item 1 (row 7) to item 2 (row 8): two rows of 35 cells
// change colour (normal 7 on 0 <-> black on grey 7).
TEST(FrameEncoder, MenuHighlightMoveIsSmall) {
  const std::string item1 = " Mortgage Qualifying Analysis      ";
  const std::string item2 = " Estimated Closing Costs           ";
  ASSERT_EQ(item1.size(), 35u);
  ScreenImage image = Filled(0x0B);
  Put(image, 3, 7, item1, 0x70);
  Put(image, 3, 8, item2, 0x07);
  Put(image, 43, 7, " Adjustable Rate Mortgage Payments ", 0x07);
  FrameEncoder encoder;
  encoder.encode(image, CursorState{38, 7, CursorShape::Hidden}, k80x24);

  Put(image, 3, 7, item1, 0x07);
  Put(image, 3, 8, item2, 0x70);
  const std::string out = encoder.encode(image, CursorState{38, 8, CursorShape::Hidden}, k80x24);
  EXPECT_EQ(out, "\x1b[7;3H\x1b[37m" + item1 + "\x1b[8;3H\x1b[30;47m" + item2 + "\x1b[8;38H");
  EXPECT_LT(out.size(), 300u);
}

TEST(FrameEncoder, TwentyFourRowTerminalLeavesRow25Out) {
  ScreenImage image = Filled(0x07);
  Put(image, 1, 24, "row 24", 0x07);
  Put(image, 1, 25, "row 25", 0x07);
  FrameEncoder encoder;
  VirtualTerminal terminal(80, 24);  // fails the test on any move or write below row 24
  terminal.feed(encoder.encode(image, kHiddenHome, k80x24));
  EXPECT_EQ(terminal.text(1, 24, 6), "row 24");

  // A change on row 25 alone sends nothing but the cursor, which stays on the last row.
  Put(image, 1, 25, "ROW 25", 0x07);
  EXPECT_EQ(encoder.encode(image, CursorState{5, 25, CursorShape::Hidden}, k80x24), "\x1b[24;5H");
}

TEST(FrameEncoder, LargerTerminalShowsTheScreenCentred) {
  ScreenImage image = Filled(0x07);
  Put(image, 1, 1, "A", 0x1E);
  Put(image, 80, 25, "Z", 0x4F);
  FrameEncoder encoder;
  VirtualTerminal terminal(100, 30);
  terminal.feed(encoder.encode(image, CursorState{2, 1, CursorShape::Hidden}, {100, 30}));
  // Columns 11-90, rows 3-27.
  ExpectTerminalShows(terminal, image, 25, 2, 10);
  EXPECT_EQ(terminal.style(10, 3), "39;49;");  // the surround keeps the terminal's colours
  EXPECT_EQ(terminal.style(11, 2), "39;49;");
  EXPECT_EQ(terminal.cursor_column(), 12);
  EXPECT_EQ(terminal.cursor_row(), 3);

  Put(image, 5, 5, "q", 0x07);
  EXPECT_EQ(encoder.encode(image, kHiddenHome, {100, 30}), "\x1b[7;15H\x1b[37;40mq\x1b[3;11H");
}

TEST(FrameEncoder, TooSmallTerminalShowsOneCentredLine) {
  EXPECT_EQ(TooSmallNotice({70, 20}),
            "QUILL needs a terminal of at least 80 x 24 (this one is 70 x 20)");
  EXPECT_EQ(TooSmallNotice({60, 20}), "QUILL needs 80 x 24 (this one is 60 x 20)");
  const ScreenImage image = Filled(0x07, 'x');
  FrameEncoder encoder;
  EXPECT_EQ(encoder.encode(image, CursorState{5, 5, CursorShape::Block}, {70, 20}),
            "\x1b[0m\x1b[2J\x1b[10;4HQUILL needs a terminal of at least 80 x 24 (this one is 70 x "
            "20)\x1b[?25l");
  // Nothing more while the size stays; a new size gets the notice with the new figures.
  EXPECT_EQ(encoder.encode(image, kHiddenHome, {70, 20}), "");
  EXPECT_EQ(encoder.encode(image, kHiddenHome, {79, 30}),
            "\x1b[0m\x1b[2J\x1b[15;8HQUILL needs a terminal of at least 80 x 24 (this one is 79 x "
            "30)");
  // Wide enough again: the whole screen is painted.
  VirtualTerminal terminal(80, 24);
  terminal.feed(encoder.encode(image, kHiddenHome, k80x24));
  ExpectTerminalShows(terminal, image, 24);
}

TEST(FrameEncoder, NarrowTerminalNoticeIsCut) {
  FrameEncoder encoder;
  EXPECT_EQ(encoder.encode(Filled(0x07), kHiddenHome, {20, 3}),
            "\x1b[0m\x1b[2J\x1b[2;1HQUILL needs 80 x 24 \x1b[?25l");
}

struct SgrCase {
  const char* name;
  EncoderOptions options;
  std::uint8_t attr;
  const char* expected;  // the SGR sent for the first cell of a full repaint
};

TEST(FrameEncoder, ColourModesSendTheirOwnSgr) {
  const EncoderOptions ansi{ColorMode::Ansi16, true, false};
  const EncoderOptions truecolor{ColorMode::TrueColor, true, false};
  const EncoderOptions mono{ColorMode::Monochrome, true, false};
  const EncoderOptions linux_console{ColorMode::Ansi16, true, true};
  const SgrCase cases[] = {
      {"16: grey on black", ansi, 0x07, "\x1b[37;40m"},
      {"16: yellow on blue", ansi, 0x1E, "\x1b[93;44m"},
      {"16: white on red", ansi, 0x4F, "\x1b[97;41m"},
      {"16: brown on cyan", ansi, 0x36, "\x1b[33;46m"},
      {"16: blinking light red", ansi, 0x8C, "\x1b[5;91;40m"},
      {"24-bit: yellow on blue", truecolor, 0x1E, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
      {"24-bit: brown on black", truecolor, 0x06, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
      {"24-bit: blinking grey on red", truecolor, 0xC7, "\x1b[5;38;2;170;170;170;48;2;170;0;0m"},
      {"mono: grey on black", mono, 0x07, ""},
      {"mono: black on grey", mono, 0x70, "\x1b[7m"},
      {"mono: white on blue", mono, 0x1F, "\x1b[1;7m"},
      {"mono: blinking white", mono, 0x8F, "\x1b[1;5m"},
      {"linux: yellow on black", linux_console, 0x0E, "\x1b[1;33;40m"},
      {"linux: grey on blue", linux_console, 0x17, "\x1b[37;44m"},
  };
  for (const SgrCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEncoder encoder(c.options);
    const std::string out = encoder.encode(Filled(c.attr, 'a'), kHiddenHome, k80x24);
    const std::string prefix = "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H";
    EXPECT_EQ(out.substr(0, prefix.size() + std::string(c.expected).size() + 2),
              prefix + c.expected + "aa");
  }
}

struct DeltaCase {
  const char* name;
  ColorMode mode;
  std::uint8_t from;
  std::uint8_t to;
  const char* expected_sgr;
};

TEST(FrameEncoder, AttributeChangesSendOnlyWhatDiffers) {
  const DeltaCase cases[] = {
      {"blink on", ColorMode::Ansi16, 0x07, 0x87, "\x1b[5m"},
      {"blink off", ColorMode::Ansi16, 0x87, 0x07, "\x1b[25m"},
      {"background only", ColorMode::Ansi16, 0x07, 0x17, "\x1b[44m"},
      {"24-bit foreground only", ColorMode::TrueColor, 0x07, 0x0F, "\x1b[38;2;255;255;255m"},
      {"mono bold off", ColorMode::Monochrome, 0x0F, 0x07, "\x1b[22m"},
      {"mono reverse off, blink on", ColorMode::Monochrome, 0x70, 0x87, "\x1b[27;5m"},
      {"mono same rendering", ColorMode::Monochrome, 0x17, 0x47, ""},
  };
  for (const DeltaCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEncoder encoder({c.mode, true, false});
    ScreenImage image = Filled(c.from);
    encoder.encode(image, kHiddenHome, k80x24);
    image[0] = Cell{'v', c.to};
    EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24),
              std::string("\x1b[1;1H") + c.expected_sgr + "v\x1b[1;1H");
  }
}

TEST(FrameEncoder, CursorShapesAndVisibility) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  EXPECT_EQ(encoder.encode(image, CursorState{5, 3, CursorShape::Block}, k80x24),
            "\x1b[3;5H\x1b[2 q\x1b[?25h");
  // While a visible cursor is on screen, it is hidden during the drawing and shown after it.
  image[static_cast<std::size_t>(CellIndex(5, 3))] = Cell{'7', 0x07};
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Block}, k80x24),
            "\x1b[?25l\x1b[3;5H7\x1b[3;6H\x1b[?25h");
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Default}, k80x24),
            "\x1b[3;6H\x1b[0 q");
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Hidden}, k80x24),
            "\x1b[3;6H\x1b[?25l");
  // After invalidate nothing is assumed: shape and visibility are set again.
  encoder.invalidate();
  const std::string out = encoder.encode(image, CursorState{6, 3, CursorShape::Default}, k80x24);
  EXPECT_TRUE(out.ends_with("\x1b[3;6H\x1b[0 q\x1b[?25h")) << out;

  FrameEncoder linux_encoder({ColorMode::Ansi16, true, true});
  linux_encoder.encode(image, kHiddenHome, k80x24);
  EXPECT_EQ(linux_encoder.encode(image, CursorState{2, 2, CursorShape::Block}, k80x24),
            "\x1b[2;2H\x1b[?6c\x1b[?25h");
}

TEST(FrameEncoder, CharactersAsUtf8OrAsciiStandIns) {
  ScreenImage image = Filled(0x07);
  const std::uint8_t text[] = {201, 205, 187, 186, 130, 24, 177, 0};
  for (int i = 0; i < 8; ++i) {
    image[static_cast<std::size_t>(i)] = Cell{text[i], 0x07};
  }
  FrameEncoder utf8({ColorMode::Ansi16, true, false});
  VirtualTerminal terminal(80, 24);
  terminal.feed(utf8.encode(image, kHiddenHome, k80x24));
  EXPECT_EQ(terminal.text(1, 1, 8), "╔═╗║é↑▒ ");

  FrameEncoder ascii({ColorMode::Ansi16, false, false});
  const std::string out = ascii.encode(image, kHiddenHome, k80x24);
  EXPECT_NE(out.find("\x1b[37;40m+-+|?^# "), std::string::npos);
  for (char c : out) {
    EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  }
}

// Random frames, from sparse to dense changes in random colours: after each frame the terminal
// shows exactly the image.
TEST(FrameEncoder, RandomFramesAlwaysLeaveTheTerminalShowingTheImage) {
  std::mt19937 random(1234);
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  VirtualTerminal terminal(80, 25);
  for (int frame = 0; frame < 60; ++frame) {
    const int changes = frame % 3 == 0 ? 3 : frame % 3 == 1 ? 40 : 900;
    for (int k = 0; k < changes; ++k) {
      const auto index = random() % image.size();
      const std::uint8_t attrs[] = {0x07, 0x0B, 0x70, 0x1E, 0x4F, 0x8C};
      image[index] = Cell{static_cast<std::uint8_t>(32 + random() % 224), attrs[random() % 6]};
    }
    const CursorState cursor{static_cast<int>(1 + random() % 80),
                             static_cast<int>(1 + random() % 25),
                             frame % 2 ? CursorShape::Block : CursorShape::Hidden};
    terminal.feed(encoder.encode(image, cursor, {80, 25}));
    SCOPED_TRACE(frame);
    ExpectTerminalShows(terminal, image, 25);
    ASSERT_EQ(terminal.cursor_column(), cursor.column);
    ASSERT_EQ(terminal.cursor_row(), cursor.row);
    ASSERT_EQ(terminal.cursor_visible(), cursor.shape == CursorShape::Block);
  }
}

TEST(FrameEncoder, ResizeRepaintsEverythingInTheNewPlace) {
  ScreenImage image = Filled(0x07);
  Put(image, 1, 1, "corner", 0x0E);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  VirtualTerminal terminal(90, 27);
  terminal.feed(encoder.encode(image, kHiddenHome, {90, 27}));
  ExpectTerminalShows(terminal, image, 25, 1, 5);
}

struct ColorModeCase {
  const char* term;
  const char* colorterm;
  const char* no_color;
  ColorMode expected;
};

TEST(ColorModeFor, FromTermColortermAndNoColor) {
  const ColorModeCase cases[] = {
      {"xterm-256color", "", "", ColorMode::Ansi16},
      {"xterm-256color", "truecolor", "", ColorMode::TrueColor},
      {"xterm", "24bit", "", ColorMode::TrueColor},
      {"xterm", "yes", "", ColorMode::Ansi16},
      {"xterm-256color", "truecolor", "1", ColorMode::Monochrome},
      {"xterm", "", "anything", ColorMode::Monochrome},
      {"linux", "truecolor", "", ColorMode::Ansi16},
      {"xterm-mono", "", "", ColorMode::Monochrome},
      {"linux-m", "", "", ColorMode::Monochrome},
      {"vt100", "", "", ColorMode::Ansi16},
      {"", "", "", ColorMode::Ansi16},
  };
  for (const ColorModeCase& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " / " + c.colorterm + " / " + c.no_color);
    EXPECT_EQ(ColorModeFor(c.term, c.colorterm, c.no_color), c.expected);
  }
}

}  // namespace
}  // namespace quill
