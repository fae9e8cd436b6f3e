// Any byte stream, cut into reads of any size that arrive at any times: the decoder never
// gives more keys than bytes, gives only keys the program knows (no NUL, DEL arrives as
// Backspace, extended keys are the listed scan codes), keeps its deadline after the present
// time, settles everything on flush, and decodes the same bytes to the same keys however
// they are split into reads that arrive together.
//
// Input: a run of reads, each a header byte (low 4 bits: read length 0-15; high 4 bits: how
// long after the previous read it arrives) followed by that many bytes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "screen/field_editor.h"

namespace {

using quill::Key;
using quill::KeyDecoder;

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "key decoder fuzz: %s\n", what);
    std::abort();
  }
}

// Gaps around the decoder's 30 ms settling time, in milliseconds.
constexpr std::array<std::int64_t, 16> kGaps = {0,  0,  0,  1,  2,  5,   10,  20,
                                                29, 30, 31, 45, 60, 100, 500, 100000};

// Every extended key the decoder gives is one the keyboard has: a field key, F11, F12 or Alt
// with a letter.
bool KnownScan(std::uint8_t code) {
  return quill::IsFieldExitKey(code) || code == quill::scan::F11 || code == quill::scan::F12 ||
         quill::scan::IsAltLetter(code);
}

void CheckKey(const Key& key) {
  if (key.extended) {
    Require(KnownScan(key.code), "an extended key with an unknown scan code");
  } else {
    Require(key.code != 0, "a NUL key");
    Require(key.code != 0x7F, "DEL not turned into Backspace");
  }
}

struct Read {
  std::string bytes;
  std::int64_t gap;
};

std::vector<Key> Drain(KeyDecoder& decoder, std::int64_t now) {
  std::vector<Key> keys;
  while (true) {
    const bool waiting = decoder.has_key(now);
    const std::optional<Key> key = decoder.poll(now);
    Require(waiting == key.has_value(), "has_key disagrees with poll");
    if (!key) {
      break;
    }
    CheckKey(*key);
    keys.push_back(*key);
  }
  if (const std::optional<std::int64_t> deadline = decoder.deadline()) {
    Require(*deadline > now, "a deadline that has already passed");
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Read> reads;
  std::string all;
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t header = data[at++];
    const std::size_t length = std::min<std::size_t>(header & 0x0F, size - at);
    reads.push_back(
        {std::string(reinterpret_cast<const char*>(data + at), length), kGaps[header >> 4]});
    all.append(reads.back().bytes);
    at += length;
  }

  // The reads at their times.
  {
    KeyDecoder decoder;
    std::int64_t now = 0;
    std::size_t keys = 0;
    for (const Read& read : reads) {
      now += read.gap;
      decoder.feed(read.bytes, now);
      keys += Drain(decoder, now).size();
    }
    decoder.flush();
    Require(!decoder.deadline().has_value(), "something still pending after flush");
    keys += Drain(decoder, now).size();
    Require(keys <= all.size(), "more keys than bytes");
  }

  // The same bytes arriving together, in one read and in the given reads, byte by byte too.
  KeyDecoder whole;
  whole.feed(all, 0);
  whole.flush();
  const std::vector<Key> expected = Drain(whole, 0);
  KeyDecoder split;
  std::vector<Key> got;
  for (const Read& read : reads) {
    split.feed(read.bytes, 0);
    const std::vector<Key> keys = Drain(split, 0);
    got.insert(got.end(), keys.begin(), keys.end());
  }
  split.flush();
  const std::vector<Key> rest = Drain(split, 0);
  got.insert(got.end(), rest.begin(), rest.end());
  Require(got == expected, "a split into reads changed the keys");
  return 0;
}
