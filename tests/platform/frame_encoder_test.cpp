#include "platform/frame_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <regex>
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
    image[static_cast<std::size_t>(CellIndex(column++, row))] =
        Cell{static_cast<std::uint8_t>(c), attr};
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

// VGA colour n as the virtual terminal writes a 24-bit colour: "r,g,b".
std::string VgaRgb(int n) {
  const int low = (n & 8) != 0 ? 0x55 : 0;
  auto level = [&](int bit) { return ((n & bit) != 0 ? 0xAA : 0) + low; };
  const int green = n == 6 ? 0x55 : level(2);  // brown, not dark yellow
  return std::to_string(level(4)) + "," + std::to_string(green) + "," + std::to_string(level(1));
}

// The monochrome renditions: the flags of each background (plain, reverse, reverse and bold
// for the highlight bar) and bold for bright foregrounds other than dark grey; never bold on a
// blank.
std::string ExpectedMono(Cell cell) {
  const int fg = cell.attr & 15;
  const int bg = (cell.attr >> 4) & 7;
  const bool reverse = bg == 1 || bg == 2 || bg == 3 || bg == 7;
  const bool bold = cell.ch != ' ' && (fg > 8 || bg == 7);
  return std::string("39;49;") + (bold ? "b" : "") + (reverse ? "r" : "") +
         ((cell.attr & 0x80) != 0 ? "k" : "");
}

// The style the virtual terminal should show for `cell` in the encoder's rendering.
std::string ExpectedStyle(Cell cell, const EncoderOptions& options) {
  const int fg = cell.attr & 15;
  const int bg = (cell.attr >> 4) & 7;
  const std::string blink = (cell.attr & 0x80) != 0 ? "k" : "";
  switch (options.color) {
    case ColorMode::Monochrome:
      return ExpectedMono(cell);
    case ColorMode::TrueColor:
      return VgaRgb(fg) + ";" + VgaRgb(bg) + ";" + blink;
    case ColorMode::Ansi16:
      break;
  }
  if (options.linux_console && fg >= 8) {
    return std::to_string(kForeground[fg - 8]) + ";" + std::to_string(kBackground[bg]) + ";b" +
           blink;
  }
  return Expected16(cell.attr);
}

// Every visible cell of the terminal shows the image's character in the image's rendering.
void ExpectTerminalShows(const VirtualTerminal& terminal, const ScreenImage& image, int last_row,
                         const EncoderOptions& options, int row_offset = 0, int column_offset = 0) {
  for (int row = 1; row <= last_row; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = image[static_cast<std::size_t>(CellIndex(column, row))];
      const int tc = column + column_offset;
      const int tr = row + row_offset;
      ASSERT_EQ(terminal.ch(tc, tr), Cp437ToUnicode(cell.ch)) << "cell " << column << "," << row;
      ASSERT_EQ(terminal.style(tc, tr), ExpectedStyle(cell, options))
          << "cell " << column << "," << row;
    }
  }
}

void ExpectTerminalShows(const VirtualTerminal& terminal, const ScreenImage& image, int last_row,
                         int row_offset = 0, int column_offset = 0) {
  ExpectTerminalShows(terminal, image, last_row, EncoderOptions{}, row_offset, column_offset);
}

TEST(FrameEncoder, FirstFrameClearsInTheCommonestBlankAndPaintsTheRest) {
  ScreenImage image = Filled(0x07);
  Put(image, 3, 7, " Mortgage Qualifying Analysis", 0x70);
  image[static_cast<std::size_t>(CellIndex(1, 5))] = Cell{218, 0x0B};  // top-left corner
  FrameEncoder encoder;
  const std::string out = encoder.encode(image, CursorState{5, 3, CursorShape::Hidden}, k80x24);
  // Cleared in grey on black, the colour of every blank; then only the corner and the line.
  EXPECT_EQ(out, "\x1b[0;37;40m\x1b[2J\x1b[5H\x1b[96m┌\x1b[C\n\n\x1b[30;47m Mortgage Qualifying "
                 "Analysis\x1b[3;5H\x1b[?25l");
  VirtualTerminal terminal(80, 24);
  terminal.feed(out);
  ExpectTerminalShows(terminal, image, 24);
  EXPECT_EQ(terminal.cursor_column(), 5);
  EXPECT_EQ(terminal.cursor_row(), 3);
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST(FrameEncoder, NothingIsSentForAFrameThatChangesNothing) {
  const ScreenImage image = Filled(0x1E, 'x');
  FrameEncoder encoder;
  encoder.encode(image, CursorState{12, 9, CursorShape::Block}, k80x24);
  EXPECT_EQ(encoder.encode(image, CursorState{12, 9, CursorShape::Block}, k80x24), "");
  // A cursor that moved: only the move, the shortest one.
  EXPECT_EQ(encoder.encode(image, CursorState{14, 9, CursorShape::Block}, k80x24), "\x1b[2C");
  EXPECT_EQ(encoder.encode(image, CursorState{14, 10, CursorShape::Block}, k80x24), "\n");
}

TEST(FrameEncoder, OneChangedCell) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);

  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'X', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10HX\x1b[H");

  // Attribute only: the character is sent again with the new colour.
  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'X', 0x04};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10H\x1b[31mX\x1b[H");

  // The colour left by the last frame is remembered: only the foreground changes back.
  image[static_cast<std::size_t>(CellIndex(20, 5))] = Cell{'Y', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;20H\x1b[37mY\x1b[H");
}

// The field editor after a digit: the digit where the cursor was, the cursor one on. The digit
// itself moves the terminal's cursor there, so it is all that is sent.
TEST(FrameEncoder, DigitTypedIntoAFieldIsOneByte) {
  ScreenImage image = Filled(0x47);
  Put(image, 44, 10, "9         ", 0x17);
  FrameEncoder encoder;
  encoder.encode(image, CursorState{45, 10, CursorShape::Block}, k80x24);
  Put(image, 45, 10, "5", 0x17);
  EXPECT_EQ(encoder.encode(image, CursorState{46, 10, CursorShape::Block}, k80x24), "5");
}

TEST(FrameEncoder, ShortGapsAreRewrittenLongGapsJumped) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  image[static_cast<std::size_t>(CellIndex(10, 5))] = Cell{'a', 0x07};
  image[static_cast<std::size_t>(CellIndex(13, 5))] = Cell{'b', 0x07};
  image[static_cast<std::size_t>(CellIndex(30, 5))] = Cell{'c', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[5;10Ha  b\x1b[30Gc\x1b[H");

  // Unchanged cells in another colour are never written over in the current one.
  image[static_cast<std::size_t>(CellIndex(11, 6))] = Cell{' ', 0x70};
  encoder.encode(image, kHiddenHome, k80x24);
  image[static_cast<std::size_t>(CellIndex(10, 6))] = Cell{'d', 0x07};
  image[static_cast<std::size_t>(CellIndex(12, 6))] = Cell{'e', 0x07};
  EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), "\x1b[6;10H\x1b[37;40md\x1b[Ce\x1b[H");
}

struct MoveCase {
  const char* name;
  TerminalPosition from;
  TerminalPosition to;
  const char* expected;
};

TEST(CursorMove, TheShortestOfCupChaCufCubCrLf) {
  const MoveCase cases[] = {
      {"already there", {5, 10}, {5, 10}, ""},
      {"from nowhere", {}, {7, 3}, "\x1b[7;3H"},
      {"home", {9, 9}, {1, 1}, "\x1b[H"},
      {"column 1 of a row above", {9, 9}, {4, 1}, "\x1b[4H"},
      {"one right", {5, 10}, {5, 11}, "\x1b[C"},
      {"a few right", {5, 10}, {5, 17}, "\x1b[7C"},
      {"one left", {5, 10}, {5, 9}, "\x1b[D"},
      {"far left: CHA", {5, 70}, {5, 3}, "\x1b[3G"},
      {"line start", {5, 70}, {5, 1}, "\r"},
      {"next line, same column", {5, 10}, {6, 10}, "\n"},
      {"next line start", {5, 10}, {6, 1}, "\r\n"},
      {"two lines down, one right", {5, 10}, {7, 11}, "\x1b[C\n\n"},
      {"far down: CUP", {2, 10}, {20, 10}, "\x1b[20;10H"},
      {"up: CUP", {6, 10}, {5, 10}, "\x1b[5;10H"},
      {"after the last column: no relative move", {5, 0}, {5, 78}, "\x1b[78G"},
      {"after the last column, next line start", {5, 0}, {6, 1}, "\r\n"},
      {"after the last column, next line", {5, 0}, {6, 10}, "\x1b[10G\n"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CursorMove(c.from, c.to), c.expected);
  }
}

struct EraseCase {
  const char* name;
  EncoderOptions options;
  TerminalSize size;
  std::uint8_t attr;     // of the row, and of the blanks that replace its text
  std::string expected;  // for the text from column 5 to 74 of row 3 going
};

// A row of text turns blank: where the erased cells come out exactly as the blanks (their
// rendition is plain and the terminal erases in it), an erase, else the blanks themselves.
TEST(FrameEncoder, BlanksAreErasedWhereThatIsShorterAndExact) {
  const EncoderOptions ansi{ColorMode::Ansi16, true, false};
  const EncoderOptions mono{ColorMode::Monochrome, true, false};
  const EncoderOptions screen{ColorMode::Ansi16, true, false, false};
  const EncoderOptions screen_mono{ColorMode::Monochrome, true, false, false};
  const std::string blanks(70, ' ');
  const EraseCase cases[] = {
      {"16: up to the line end", ansi, k80x24, 0x47, "\x1b[3;5H\x1b[K\x1b[H"},
      {"16: a wider terminal keeps its surround: ECH",
       ansi,
       {90, 24},
       0x47,
       "\x1b[4C\n\n\x1b[70X\x1b[1;6H"},
      {"mono: plain blanks", mono, k80x24, 0x47, "\x1b[3;5H\x1b[K\x1b[H"},
      {"mono: reversed blanks are written", mono, k80x24, 0x17, "\x1b[3;5H" + blanks + "\x1b[H"},
      {"mono: blinking blanks are written", mono, k80x24, 0x87, "\x1b[3;5H" + blanks + "\x1b[H"},
      {"GNU screen, colours: written", screen, k80x24, 0x47, "\x1b[3;5H" + blanks + "\x1b[H"},
      {"GNU screen, mono: erased in its default colours", screen_mono, k80x24, 0x07,
       "\x1b[3;5H\x1b[K\x1b[H"},
  };
  for (const EraseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenImage image = Filled(c.attr);
    Put(image, 5, 3, std::string(70, 'x'), c.attr);
    FrameEncoder encoder(c.options);
    VirtualTerminal terminal(c.size.columns, c.size.rows, c.options.background_color_erase);
    terminal.feed(encoder.encode(image, kHiddenHome, c.size));
    Put(image, 5, 3, blanks, c.attr);
    const std::string out = encoder.encode(image, kHiddenHome, c.size);
    EXPECT_EQ(out, c.expected);
    terminal.feed(out);
    ExpectTerminalShows(terminal, image, 24, c.options, 0, (c.size.columns - 80) / 2);
  }
}

// The menu loop moves the highlight from item 1 (row 7) to item 2 (row 8): two rows of 35 cells
// change colour (normal 7 on 0 <-> black on grey 7); the blanks after the captions in normal
// colour are erased.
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
  EXPECT_EQ(out, "\x1b[3G Mortgage Qualifying Analysis\x1b[6X\x1b[3G\n\x1b[30;47m Estimated "
                 "Closing Costs\x1b[11X\x1b[38G");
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
            "\x1b[2J\x1b[15;8HQUILL needs a terminal of at least 80 x 24 (this one is 79 x "
            "30)");
  // Wide enough again: the whole screen is painted.
  VirtualTerminal terminal(80, 24);
  terminal.feed(encoder.encode(image, kHiddenHome, k80x24));
  ExpectTerminalShows(terminal, image, 24);
}

TEST(FrameEncoder, NarrowTerminalNoticeDropsWholeWords) {
  // A form that does not fit loses words, never the end of a size: at 39 columns a cut of the
  // 41-character form would read "(this one is 39 x 1".
  const struct {
    int columns;
    const char* notice;
  } cases[] = {{41, "QUILL needs 80 x 24 (this one is 41 x 10)"},
               {40, "QUILL needs 80 x 24"},
               {39, "QUILL needs 80 x 24"},
               {19, "QUILL needs 80 x 24"},
               {18, "80 x 24"},
               {7, "80 x 24"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(TooSmallNotice({c.columns, 10}), c.notice);
  }
  FrameEncoder encoder;
  EXPECT_EQ(encoder.encode(Filled(0x07), kHiddenHome, {20, 3}),
            "\x1b[0m\x1b[2J\x1b[2HQUILL needs 80 x 24\x1b[?25l");
  // Narrower than the shortest form: cut to the width.
  FrameEncoder narrow;
  EXPECT_EQ(narrow.encode(Filled(0x07), kHiddenHome, {3, 3}), "\x1b[0m\x1b[2J\x1b[2H80 \x1b[?25l");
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
      {"mono: black on grey, the highlight", mono, 0x70, "\x1b[1;7m"},
      {"mono: grey on blue, a field", mono, 0x17, "\x1b[7m"},
      {"mono: grey on red, a label", mono, 0x47, ""},
      {"mono: yellow on red, a frame or key name", mono, 0x4E, "\x1b[1m"},
      {"mono: dark grey, a shadow", mono, 0x08, ""},
      {"mono: white on blue", mono, 0x1F, "\x1b[1;7m"},
      {"mono: blinking white", mono, 0x8F, "\x1b[1;5m"},
      {"linux: yellow on black", linux_console, 0x0E, "\x1b[1;33;40m"},
      {"linux: grey on blue", linux_console, 0x17, "\x1b[37;44m"},
  };
  for (const SgrCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEncoder encoder(c.options);
    const std::string out = encoder.encode(Filled(c.attr, 'a'), kHiddenHome, k80x24);
    const std::string prefix = "\x1b[?25l\x1b[0m\x1b[2J\x1b[H";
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
      {"mono bold off: a reset is shorter", ColorMode::Monochrome, 0x0F, 0x07, "\x1b[0m"},
      {"mono bold on", ColorMode::Monochrome, 0x07, 0x0F, "\x1b[1m"},
      {"mono highlight off, blink on: a reset is shorter", ColorMode::Monochrome, 0x70, 0x87,
       "\x1b[0;5m"},
      {"mono field to label", ColorMode::Monochrome, 0x17, 0x47, "\x1b[0m"},
      {"mono same rendering", ColorMode::Monochrome, 0x47, 0x07, ""},
  };
  for (const DeltaCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEncoder encoder({c.mode, true, false});
    ScreenImage image = Filled(c.from, 'x');
    encoder.encode(image, kHiddenHome, k80x24);
    image[0] = Cell{'v', c.to};
    EXPECT_EQ(encoder.encode(image, kHiddenHome, k80x24), std::string(c.expected_sgr) + "v\r");
  }
}

TEST(FrameEncoder, CursorShapesAndVisibility) {
  ScreenImage image = Filled(0x07);
  FrameEncoder encoder;
  encoder.encode(image, kHiddenHome, k80x24);
  EXPECT_EQ(encoder.encode(image, CursorState{5, 3, CursorShape::Block}, k80x24),
            "\x1b[3;5H\x1b[2 q\x1b[?25h");
  // A small change is drawn with the cursor left as it is; shape and visibility are sent only
  // when they change.
  image[static_cast<std::size_t>(CellIndex(5, 3))] = Cell{'7', 0x07};
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Block}, k80x24), "7");
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Default}, k80x24), "\x1b[0 q");
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Hidden}, k80x24), "\x1b[?25l");
  EXPECT_EQ(encoder.encode(image, CursorState{6, 3, CursorShape::Default}, k80x24), "\x1b[?25h");
  // A long frame is drawn with the cursor hidden, so that it is not seen jumping about.
  const std::string long_frame =
      encoder.encode(Filled(0x1E, 'x'), CursorState{6, 3, CursorShape::Default}, k80x24);
  EXPECT_TRUE(long_frame.starts_with("\x1b[?25l")) << long_frame.substr(0, 20);
  EXPECT_TRUE(long_frame.ends_with("\x1b[3;6H\x1b[?25h"));
  // After invalidate nothing is assumed: shape and visibility are set again.
  encoder.invalidate();
  const std::string out = encoder.encode(image, CursorState{6, 3, CursorShape::Default}, k80x24);
  EXPECT_TRUE(out.ends_with("7\x1b[0 q\x1b[?25h")) << out;

  FrameEncoder linux_encoder({ColorMode::Ansi16, true, true});
  linux_encoder.encode(image, kHiddenHome, k80x24);
  EXPECT_EQ(linux_encoder.encode(image, CursorState{2, 2, CursorShape::Block}, k80x24),
            "\x1b[C\n\x1b[?6c\x1b[?25h");
}

TEST(FrameEncoder, CharactersAsUtf8OrAsciiStandIns) {
  ScreenImage image = Filled(0x07);
  const std::uint8_t text[] = {201, 205, 187, 186, 130, 24, 177, 176, 178, 223, 0};
  for (int i = 0; i < 11; ++i) {
    image[static_cast<std::size_t>(i)] = Cell{text[i], 0x07};
  }
  FrameEncoder utf8({ColorMode::Ansi16, true, false});
  VirtualTerminal terminal(80, 24);
  terminal.feed(utf8.encode(image, kHiddenHome, k80x24));
  EXPECT_EQ(terminal.text(1, 1, 11), "╔═╗║é↑▒░▓▀ ");

  FrameEncoder ascii({ColorMode::Ansi16, false, false});
  const std::string out = ascii.encode(image, kHiddenHome, k80x24);
  // The light and dark shades differ from each other and from the blocks.
  EXPECT_NE(out.find("+-+|?^#.%#"), std::string::npos);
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

struct RandomCase {
  const char* name;
  EncoderOptions options;
  TerminalSize size;
  TerminalSize resized;  // from frame 30 on
};

// The same in every rendering, on terminals with and without background-colour erase, of the
// screen's size and larger (with a surround the erases must leave alone), through a resize;
// changes come as single cells and as stretches of blanks and text, as windows draw them.
TEST(FrameEncoder, RandomFramesInEveryRenderingAndSize) {
  const RandomCase cases[] = {
      {"16 colours", {ColorMode::Ansi16, true, false}, {80, 24}, {80, 25}},
      {"24-bit", {ColorMode::TrueColor, true, false}, {80, 25}, {100, 30}},
      {"monochrome", {ColorMode::Monochrome, true, false}, {80, 24}, {81, 25}},
      {"Linux console", {ColorMode::Ansi16, true, true}, {80, 25}, {80, 24}},
      {"GNU screen", {ColorMode::Ansi16, true, false, false}, {81, 24}, {80, 24}},
      {"GNU screen, monochrome", {ColorMode::Monochrome, true, false, false}, {80, 24}, {90, 27}},
  };
  const std::uint8_t attrs[] = {0x07, 0x0B, 0x70, 0x1E, 0x4F, 0x8C, 0x17, 0x47, 0x08, 0x4E};
  const CursorShape shapes[] = {CursorShape::Hidden, CursorShape::Block, CursorShape::Default};
  std::string sent;  // everything, to check that every move and erase was tried
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(99);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ScreenImage image = Filled(0x07);
    FrameEncoder encoder(c.options);
    std::optional<VirtualTerminal> terminal;
    for (int frame = 0; frame < 60; ++frame) {
      const TerminalSize size = frame < 30 ? c.size : c.resized;
      if (frame == 0) {
        terminal.emplace(size.columns, size.rows, c.options.background_color_erase);
      } else if (frame == 30) {
        terminal->resize(size.columns, size.rows);
      }
      const int changes = frame % 3 == 0 ? 2 : frame % 3 == 1 ? 12 : 60;
      for (int k = 0; k < changes; ++k) {
        const std::uint8_t attr = attrs[pick(10)];
        const int row = 1 + pick(25);
        const int first = 1 + pick(80);
        const int length = k % 2 == 0 ? 1 : 1 + pick(81 - first);
        const bool blank = pick(3) != 0;
        for (int column = first; column < first + length; ++column) {
          const auto ch = static_cast<std::uint8_t>(blank ? ' ' : 33 + pick(222));
          image[static_cast<std::size_t>(CellIndex(column, row))] = Cell{ch, attr};
        }
      }
      const CursorState cursor{1 + pick(80), 1 + pick(25), shapes[pick(3)]};
      const std::string out = encoder.encode(image, cursor, size);
      terminal->feed(out);
      sent += out;
      SCOPED_TRACE(frame);
      const ScreenLayout layout = LayoutFor(size);
      ExpectTerminalShows(*terminal, image, layout.last_row, c.options, layout.row_offset,
                          layout.column_offset);
      for (int row = 1; row <= layout.last_row; ++row) {
        for (int column = layout.column_offset + kScreenColumns + 1; column <= size.columns;
             ++column) {
          ASSERT_EQ(terminal->style(column, row + layout.row_offset), "39;49;") << "surround";
        }
      }
      ASSERT_EQ(terminal->cursor_column(), cursor.column + layout.column_offset);
      ASSERT_EQ(terminal->cursor_row(), std::min(cursor.row, layout.last_row) + layout.row_offset);
      ASSERT_EQ(terminal->cursor_visible(), cursor.shape != CursorShape::Hidden);
    }
  }
  for (const char* sequence : {"H", "G", "C", "D", "X", "K"}) {
    EXPECT_TRUE(std::regex_search(sent, std::regex(std::string("\x1b\\[[0-9;]*") + sequence)))
        << sequence;
  }
  EXPECT_NE(sent.find('\r'), std::string::npos);
  EXPECT_NE(sent.find('\n'), std::string::npos);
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

TEST(BackgroundColorEraseFor, EveryTerminalButGnuScreen) {
  for (const char* term : {"xterm-256color", "xterm", "linux", "tmux-256color", "rxvt-unicode"}) {
    EXPECT_TRUE(BackgroundColorEraseFor(term)) << term;
  }
  for (const char* term : {"screen", "screen-256color", "screen.xterm-256color"}) {
    EXPECT_FALSE(BackgroundColorEraseFor(term)) << term;
  }
}

}  // namespace
}  // namespace quill
