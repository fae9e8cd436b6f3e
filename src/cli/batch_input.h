// The requests of `quill batch` as they arrive on standard input, held in one of two buffers:
// the lines of a round are answered where they lie while the bytes after them are moved to the
// other buffer and more are read there.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace quill::cli {

class BatchInput {
 public:
  // Longer lines are not kept: they are skipped to their end (see SkipLongLine).
  static constexpr std::size_t kMaxLine = 64 * 1024;

  explicit BatchInput(int fd);

  // The bytes held, from the front.
  std::string_view Held() const { return {data_.get(), filled_}; }
  // Whether the front holds a whole line: one that ends, or the last of an ended input.
  bool HasLine();
  // Whether the front holds a line longer than kMaxLine, which cannot be kept.
  bool LongLineInFront();
  bool Ended() const { return ended_; }
  bool Failed() const { return failed_; }

  // Reads what has already arrived into the room after the bytes held, never waiting, until
  // `enough` bytes are held (or the room is full).
  void ReadAhead(std::size_t enough = kCapacity);
  // Waits for input until the front holds a whole line (or a line too long to keep), or the
  // input ends.
  void WaitForLine();
  // Drops the first `count` bytes held; the rest moves to the front. Never while the bytes
  // held are being answered.
  void Consume(std::size_t count);
  // Drops the first `count` bytes held, leaving them where they are until the next call: the
  // rest goes to the front of the other buffer, which then holds the input.
  void MovePast(std::size_t count);
  // Drops the line in front, up to and with its end, reading on (and waiting) as far as it goes.
  void SkipLongLine();

 private:
  // One read(2) of at most `most` bytes into the room left; false when the input ended (or
  // failed).
  bool ReadSome(std::size_t most = kCapacity);

  static constexpr std::size_t kCapacity = 2 * kMaxLine + 1;
  int fd_;
  std::unique_ptr<char[]> data_;
  std::unique_ptr<char[]> other_;
  std::size_t filled_ = 0;
  std::size_t searched_ = 0;  // no line end in the bytes held before this
  bool ended_ = false;
  bool failed_ = false;
};

// The end of the first line of `bytes` (the index of its '\n', or bytes.size()).
std::size_t LineEnd(std::string_view bytes, std::size_t from = 0);

}  // namespace quill::cli
