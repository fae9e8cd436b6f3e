#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

constexpr Key Ext(std::uint8_t scan) { return Key{scan, true}; }
constexpr Key Plain(std::uint8_t code) { return Key{code, false}; }

std::string Show(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x1B) {
      out += "ESC";
    } else if (b < 0x20 || b >= 0x7F) {
      out += "<" + std::to_string(b) + ">";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<Key> Drain(KeyDecoder& decoder, std::int64_t now_ms) {
  std::vector<Key> keys;
  while (auto key = decoder.poll(now_ms)) {
    keys.push_back(*key);
  }
  return keys;
}

struct Sequence {
  const char* bytes;
  Key key;
};

// Every key sequence the decoder knows, and the key it gives.
const Sequence kSequences[] = {
    // Cursor keys: normal and application mode.
    {"\x1b[A", Ext(scan::Up)},
    {"\x1b[B", Ext(scan::Down)},
    {"\x1b[C", Ext(scan::Right)},
    {"\x1b[D", Ext(scan::Left)},
    {"\x1bOA", Ext(scan::Up)},
    {"\x1bOB", Ext(scan::Down)},
    {"\x1bOC", Ext(scan::Right)},
    {"\x1bOD", Ext(scan::Left)},
    // Home and End in all their forms.
    {"\x1b[H", Ext(scan::Home)},
    {"\x1b[F", Ext(scan::End)},
    {"\x1bOH", Ext(scan::Home)},
    {"\x1bOF", Ext(scan::End)},
    {"\x1b[1~", Ext(scan::Home)},
    {"\x1b[4~", Ext(scan::End)},
    {"\x1b[7~", Ext(scan::Home)},
    {"\x1b[8~", Ext(scan::End)},
    // The editing block.
    {"\x1b[2~", Ext(scan::Ins)},
    {"\x1b[3~", Ext(scan::Del)},
    {"\x1b[5~", Ext(scan::PgUp)},
    {"\x1b[6~", Ext(scan::PgDn)},
    // F1 to F10: xterm, VT220 and the Linux console.
    {"\x1bOP", Ext(scan::F1)},
    {"\x1bOQ", Ext(scan::F2)},
    {"\x1bOR", Ext(scan::F3)},
    {"\x1bOS", Ext(scan::F4)},
    {"\x1b[11~", Ext(scan::F1)},
    {"\x1b[12~", Ext(scan::F2)},
    {"\x1b[13~", Ext(scan::F3)},
    {"\x1b[14~", Ext(scan::F4)},
    {"\x1b[[A", Ext(scan::F1)},
    {"\x1b[[B", Ext(scan::F2)},
    {"\x1b[[C", Ext(scan::F3)},
    {"\x1b[[D", Ext(scan::F4)},
    {"\x1b[[E", Ext(scan::F5)},
    {"\x1b[15~", Ext(scan::F5)},
    {"\x1b[17~", Ext(scan::F6)},
    {"\x1b[18~", Ext(scan::F7)},
    {"\x1b[19~", Ext(scan::F8)},
    {"\x1b[20~", Ext(scan::F9)},
    {"\x1b[21~", Ext(scan::F10)},
    {"\x1b[23~", Ext(scan::F11)},
    {"\x1b[24~", Ext(scan::F12)},
    {"\x1b[23;2~", Ext(133)},  // Shift-F11 is F11, the PC keyboard's extended key 133
    {"\x1b[24;5~", Ext(134)},  // Ctrl-F12 is F12, 134
    {"\x1b[Z", Ext(scan::ShiftTab)},
    // Ctrl-End: xterm, VT220 with modifier, rxvt.
    {"\x1b[1;5F", Ext(scan::CtrlEnd)},
    {"\x1b[4;5~", Ext(scan::CtrlEnd)},
    {"\x1b[8^", Ext(scan::CtrlEnd)},
    {"\x1b[8;5~", Ext(scan::CtrlEnd)},
    {"\x1b[1;6F", Ext(scan::CtrlEnd)},  // Ctrl+Shift
    {"\x1bO5F", Ext(scan::CtrlEnd)},
    // Alt with a letter: the PC keyboard's scan code of the letter's key.
    {"\x1bh", Ext(scan::AltH)},
    {"\x1bH", Ext(scan::AltH)},
    {"\x1bx", Ext(45)},
    {"\x1bX", Ext(45)},
    {"\x1bq", Ext(16)},
    {"\x1bp", Ext(25)},
    {"\x1b"
     "a",
     Ext(30)},
    {"\x1bl", Ext(38)},
    {"\x1bz", Ext(44)},
    {"\x1bm", Ext(50)},
    {"\x1bo", Ext(24)},
    // Modifier forms count as the plain key.
    {"\x1b[1;2A", Ext(scan::Up)},
    {"\x1b[1;5C", Ext(scan::Right)},
    {"\x1b[1;3H", Ext(scan::Home)},
    {"\x1b[1;2F", Ext(scan::End)},  // Shift-End is End
    {"\x1b[4;3~", Ext(scan::End)},  // Alt-End is End
    {"\x1b[5;5~", Ext(scan::PgUp)},
    {"\x1b[3;2~", Ext(scan::Del)},
    {"\x1b[15;2~", Ext(scan::F5)},
    {"\x1b[1;2P", Ext(scan::F1)},
    {"\x1bO2Q", Ext(scan::F2)},
    {"\x1b[5$", Ext(scan::PgUp)},  // rxvt Shift-PgUp
    {"\x1b[8$", Ext(scan::End)},   // rxvt Shift-End
    {"\x1b[5^", Ext(scan::PgUp)},  // rxvt Ctrl-PgUp
    {"\x1b[a", Ext(scan::Up)},     // rxvt Shift-Up
    {"\x1bOd", Ext(scan::Left)},   // rxvt Ctrl-Left
    // The application keypad gives what its keys are labelled with.
    {"\x1bOM", Plain(chr::Enter)},
    {"\x1bOp", Plain('0')},
    {"\x1bOy", Plain('9')},
    {"\x1bOn", Plain('.')},
    {"\x1bOk", Plain('+')},
    {"\x1bOm", Plain('-')},
    // Plain keys.
    {"\n", Plain(chr::Enter)},
    {"\r", Plain(chr::Enter)},
    {"\x7f", Plain(chr::Backspace)},
    {"\x08", Plain(chr::Backspace)},
    {"\t", Plain(chr::Tab)},
    {"a", Plain('a')},
    {"5", Plain('5')},
    {"H", Plain('H')},  // capital H: code 72 like Up, but a plain key
    {"P", Plain('P')},
    {"[", Plain('[')},
    {"~", Plain('~')},
    // One non-ASCII character is one key: its code page 437 code, or 0xFF.
    {"\xc3\xa9", Plain(130)},           // e acute
    {"\xc2\xbd", Plain(171)},           // one half
    {"\xc2\xa0", Plain(255)},           // no-break space
    {"\xe2\x82\xac", Plain(0xFF)},      // euro sign: not in the code page
    {"\xe2\x98\xba", Plain(0xFF)},      // smiley: code 1 would be Ctrl-A
    {"\xe2\x99\xaa", Plain(0xFF)},      // note: code 13 would be Enter
    {"\xf0\x9f\x98\x80", Plain(0xFF)},  // emoji
};

TEST(KeyDecoder, EverySequenceGivesItsKey) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(Show(s.bytes));
    KeyDecoder decoder;
    decoder.feed(s.bytes, 1000);
    // Complete sequences need no timeout.
    EXPECT_EQ(Drain(decoder, 1000), std::vector<Key>{s.key});
    EXPECT_EQ(Drain(decoder, 5000), std::vector<Key>{});
    EXPECT_FALSE(decoder.deadline().has_value());
  }
}

TEST(KeyDecoder, SequencesSplitAnywhereGiveTheSameKey) {
  for (const Sequence& s : kSequences) {
    const std::string bytes = s.bytes;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      SCOPED_TRACE(Show(bytes) + " cut at " + std::to_string(cut));
      KeyDecoder decoder;
      decoder.feed(bytes.substr(0, cut), 1000);
      EXPECT_EQ(Drain(decoder, 1000), std::vector<Key>{});
      decoder.feed(bytes.substr(cut), 1020);  // within the timeout
      EXPECT_EQ(Drain(decoder, 2000), std::vector<Key>{s.key});
    }
  }
}

TEST(KeyDecoder, AStreamOfAllSequencesByteByByte) {
  std::string stream;
  std::vector<Key> expected;
  for (const Sequence& s : kSequences) {
    stream += s.bytes;
    expected.push_back(s.key);
  }
  KeyDecoder decoder;
  std::vector<Key> keys;
  std::int64_t now = 0;
  for (char c : stream) {
    decoder.feed(static_cast<std::uint8_t>(c), now++);
    for (Key k : Drain(decoder, now)) {
      keys.push_back(k);
    }
  }
  EXPECT_EQ(keys, expected);
}

TEST(KeyDecoder, LoneEscIsTheEscKeyAfter30Ms) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 100);
  EXPECT_EQ(decoder.deadline(), std::optional<std::int64_t>(130));
  EXPECT_FALSE(decoder.has_key(129));
  EXPECT_EQ(decoder.poll(129), std::nullopt);
  EXPECT_EQ(decoder.poll(130), Plain(chr::Esc));
  EXPECT_FALSE(decoder.deadline().has_value());
}

TEST(KeyDecoder, BytesOnEitherSideOfThe30MsBoundary) {
  {
    SCOPED_TRACE("29 ms after the ESC: one sequence");
    KeyDecoder decoder;
    decoder.feed("\x1b", 100);
    decoder.feed("[A", 129);
    EXPECT_EQ(Drain(decoder, 500), (std::vector<Key>{Ext(scan::Up)}));
  }
  {
    SCOPED_TRACE("30 ms after the ESC: the Esc key, then plain keys");
    KeyDecoder decoder;
    decoder.feed("\x1b", 100);
    decoder.feed("[A", 130);
    EXPECT_EQ(Drain(decoder, 500), (std::vector<Key>{Plain(chr::Esc), Plain('['), Plain('A')}));
  }
  {
    SCOPED_TRACE("h 30 ms after the ESC is Esc then h, not Alt-H");
    KeyDecoder decoder;
    decoder.feed("\x1b", 0);
    decoder.feed("h", 30);
    EXPECT_EQ(Drain(decoder, 500), (std::vector<Key>{Plain(chr::Esc), Plain('h')}));
  }
}

TEST(KeyDecoder, EscFollowedBySequences) {
  KeyDecoder decoder;
  decoder.feed("\x1b\x1b[A\x1b\x1bOP\x1b\x1b", 0);
  EXPECT_EQ(Drain(decoder, 0), (std::vector<Key>{Plain(chr::Esc), Ext(scan::Up), Plain(chr::Esc),
                                                 Ext(scan::F1), Plain(chr::Esc)}));
  EXPECT_EQ(Drain(decoder, 30), (std::vector<Key>{Plain(chr::Esc)}));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const std::string long_number(40, '7');
  const std::string unknown[] = {
      "\x1b[22~",       // no key between F10 and F11
      "\x1b[99~",       // no such key
      "\x1b[?1;2c",     // a terminal's answer
      "\x1b[200~",      // paste start
      "\x1b[<0;12;5M",  // a mouse report
      "\x1b[I",         // focus in
      "\x1b[2A",        // a count on a cursor key
      "\x1b[1;2;3A",    // too many parameters
      "\x1b[1:5A",      // sub-parameters
      "\x1b[ q",        // intermediate byte
      "\x1b[[Z",        // not a Linux function key
      "\x1b[" + long_number + "~",
      "\x1b[8888888888888888~",  // sixteen digits: more than an int holds
      "\x1bOz",
      "\x1bO2;5A",  // SS3 with a key number
      "\x1b"
      "1",             // Alt with a digit
      "\x1b\r",        // Alt-Enter
      "\x1b\xc3\xa9",  // Alt + e acute
  };
  for (const std::string& bytes : unknown) {
    SCOPED_TRACE(Show(bytes));
    KeyDecoder decoder;
    decoder.feed(bytes + "z", 0);
    EXPECT_EQ(Drain(decoder, 1000), std::vector<Key>{Plain('z')});
  }
}

TEST(KeyDecoder, ParametersOfSixteenDigitsStillReadAsNumbers) {
  KeyDecoder decoder;
  decoder.feed("\x1b[0000000000000003~\x1b[1;99999999999999A\x1b[4;5555555555555$", 0);
  EXPECT_EQ(Drain(decoder, 0), (std::vector<Key>{Ext(scan::Del), Ext(scan::Up), Ext(scan::End)}));
}

TEST(KeyDecoder, ABrokenOffSequenceLetsTheNextKeyThrough) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1\r", 0);  // a control byte cannot be inside a sequence
  decoder.feed("\x1b[12\x1b[B", 0);
  EXPECT_EQ(Drain(decoder, 0), (std::vector<Key>{Plain(chr::Enter), Ext(scan::Down)}));

  // A sequence that stalls is given up: its bytes are gone, what follows is read afresh.
  decoder.feed("\x1b[1", 100);
  EXPECT_EQ(decoder.deadline(), std::optional<std::int64_t>(130));
  decoder.feed("~", 140);
  EXPECT_EQ(Drain(decoder, 140), (std::vector<Key>{Plain('~')}));
}

TEST(KeyDecoder, CrLfIsOneEnter) {
  KeyDecoder decoder;
  decoder.feed("\r\n", 0);
  EXPECT_EQ(Drain(decoder, 0), (std::vector<Key>{Plain(chr::Enter)}));
  decoder.feed("\n\n", 10);
  EXPECT_EQ(Drain(decoder, 10), (std::vector<Key>{Plain(chr::Enter), Plain(chr::Enter)}));
  decoder.feed("\r", 100);
  decoder.feed("\n", 200);  // a separate key press
  EXPECT_EQ(Drain(decoder, 200), (std::vector<Key>{Plain(chr::Enter), Plain(chr::Enter)}));
}

TEST(KeyDecoder, MalformedUtf8GivesOneUnknownCharacter) {
  struct Case {
    const char* bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\xc3"
       "a",
       {Plain(0xFF), Plain('a')}},
      {"\xe2\x82"
       "x",
       {Plain(0xFF), Plain('x')}},
      {"\x80", {Plain(0xFF)}},
      {"\xff", {Plain(0xFF)}},
      {"\xc3\xa9\xc3\xa9", {Plain(130), Plain(130)}},
      {"\xc3\x1b[A", {Plain(0xFF), Ext(scan::Up)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.bytes));
    KeyDecoder decoder;
    decoder.feed(c.bytes, 0);
    EXPECT_EQ(Drain(decoder, 0), c.keys);
  }
  // A character cut off at the end of the input is settled by the timeout.
  KeyDecoder decoder;
  decoder.feed("\xe2\x82", 0);
  EXPECT_EQ(Drain(decoder, 29), std::vector<Key>{});
  EXPECT_EQ(Drain(decoder, 30), std::vector<Key>{Plain(0xFF)});
}

TEST(KeyDecoder, NulIsDroppedAndFlushSettlesAPendingEsc) {
  KeyDecoder decoder;
  decoder.feed(std::string_view("\0a", 2), 0);
  EXPECT_EQ(Drain(decoder, 0), std::vector<Key>{Plain('a')});
  decoder.feed("\x1b", 0);
  decoder.flush();
  EXPECT_EQ(Drain(decoder, 0), std::vector<Key>{Plain(chr::Esc)});
}

}  // namespace
}  // namespace quill
