/*
 * Turns a round's answer blocks into a list of byte ranges, written without joining the texts
 * first. The header in force carries over from block to block and round to round, so rounds must
 * be written in input order. Once a write fails, later rounds are dropped and progress stops.
 */
#include "cli/batch_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace quill::cli {

bool WriteGathered(int fd, std::vector<iovec>& pieces) {
  std::size_t first = 0;
  while (first < pieces.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t n = ::writev(fd, pieces.data() + first, count);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};  // standard output left non-blocking by whoever opened it
      poll(&out, 1, -1);
      continue;
    }
    // A zero return also ends the loop, so pieces must not all be empty; Piece() leaves empty ones
    // out.
    if (n <= 0) {
      return false;
    }
    // With pieces of 5 and 10 bytes and 8 taken, the first is used up and the second resumes at
    // its byte 3.
    for (auto left = static_cast<std::size_t>(n); left > 0;) {
      iovec& piece = pieces[first];
      const std::size_t taken = std::min(left, piece.iov_len);
      piece.iov_base = static_cast<char*>(piece.iov_base) + taken;
      piece.iov_len -= taken;
      left -= taken;
      if (piece.iov_len == 0) {
        ++first;
      }
    }
  }
  return true;
}

void Progress::Update(long answered) {
  const Clock::time_point now = Clock::now();
  if (!shown_ || now - last_ < std::chrono::milliseconds(100)) {
    return;
  }
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const long rate = seconds > 0 ? static_cast<long>(static_cast<double>(answered) / seconds) : 0;
  const std::string text =
      "\r" + std::to_string(answered) + " answered, " + std::to_string(rate) + " a second\x1b[K";
  WriteInOneGo(fd_, text);
}

void RoundWriter::Write() {
  if (unwritten_.empty()) {
    return;
  }
  pieces_.clear();
  long answers = 0;
  for (const AnswerBlock& block : unwritten_) {
    const std::string_view text = block.text;
    if (!block.hasHeader) {
      Piece(text);
    } else {
      Piece(text.substr(0, block.firstAt));
      if (block.firstHeader != header_) {
        header_ = block.firstHeader;
        // Points into the block, not header_, which a later block may reassign before the write.
        Piece(block.firstHeader);
        Piece("\n");
      }
      Piece(text.substr(block.firstAt));
      header_ = block.lastHeader;
    }
    answers += block.answers;
  }
  // A second Write without a new Hold then does nothing.
  unwritten_ = {};
  if (!pieces_.empty() && !failed_) {
    failed_ = !WriteGathered(fd_, pieces_);
  }
  answered_ += answers;
  if (!failed_) {
    progress_.Update(answered_);
  }
}

}  // namespace quill::cli
