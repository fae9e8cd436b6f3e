#include "cli/batch_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quill::cli {

std::size_t LineEnd(std::string_view bytes, std::size_t from) {
  const void* end = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
  return end == nullptr ? bytes.size()
                        : static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data());
}

BatchInput::BatchInput(int fd) : fd_(fd), data_(new char[kCapacity]), other_(new char[kCapacity]) {}

bool BatchInput::HasLine() {
  if (filled_ == 0) {
    return false;
  }
  if (ended_) {
    return true;
  }
  searched_ = LineEnd(Held(), searched_);
  return searched_ < filled_;
}

bool BatchInput::LongLineInFront() {
  return filled_ > kMaxLine && LineEnd(Held().substr(0, kMaxLine + 1)) > kMaxLine;
}

bool BatchInput::ReadSome(std::size_t most) {
  ssize_t n = 0;
  do {
    n = read(fd_, data_.get() + filled_, std::min(most, kCapacity - filled_));
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    ended_ = true;
    failed_ = n < 0;
    return false;
  }
  filled_ += static_cast<std::size_t>(n);
  return true;
}

void BatchInput::ReadAhead(std::size_t enough) {
  // A few reads at most: a pipe gives what it holds, a file all the room asks for.
  for (int i = 0; i < 4 && !ended_ && filled_ < std::min(enough, kCapacity); ++i) {
    pollfd ready{fd_, POLLIN, 0};
    int polled = 0;
    do {
      polled = poll(&ready, 1, 0);
    } while (polled < 0 && errno == EINTR);
    if (polled <= 0 || !ReadSome(enough - filled_)) {
      return;
    }
  }
}

void BatchInput::WaitForLine() {
  // A page a read: a file would give the whole room at once, to be moved again when the first
  // line (the header) is taken off; the rounds after it read what they need.
  constexpr std::size_t kWaitRead = 4096;
  while (!ended_ && !HasLine() && !LongLineInFront() && filled_ < kCapacity) {
    ReadSome(kWaitRead);
  }
}

void BatchInput::Consume(std::size_t count) {
  std::memmove(data_.get(), data_.get() + count, filled_ - count);
  filled_ -= count;
  searched_ = 0;
}

void BatchInput::MovePast(std::size_t count) {
  std::memcpy(other_.get(), data_.get() + count, filled_ - count);
  data_.swap(other_);
  filled_ -= count;
  searched_ = 0;
}

void BatchInput::SkipLongLine() {
  for (;;) {
    const std::size_t end = LineEnd(Held());
    if (end < filled_) {
      Consume(end + 1);
      return;
    }
    filled_ = 0;
    searched_ = 0;
    if (ended_ || !ReadSome()) {
      return;
    }
  }
}

}  // namespace quill::cli
