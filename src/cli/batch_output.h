// How `quill batch` holds and writes its answers: blocks of answers, each round's blocks gathered
// into one write, and the progress line kept on a terminal.
#pragma once

#include <sys/uio.h>

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"

namespace quill::cli {

// Requests in a row, as their bytes in the input, and their answers joined as they are
// written: a header line wherever the columns change, except before the first header, which the
// writer puts in only when it differs from the one above the block.
// Each block has cache lines of its own: threads answering blocks side by side append to their
// texts all the time.
struct alignas(128) AnswerBlock {
  std::string_view input;  // whole lines; empty with `longLine`
  long firstLine = 0;
  bool longLine = false;  // the one line `firstLine`, too long to be kept
  std::string text;
  bool hasHeader = false;
  std::size_t firstAt = 0;  // where the first header goes in `text`
  std::string firstHeader;
  std::string lastHeader;  // the header in force at the block's end
  std::size_t bytes = 0;   // of the answers' lines
  long answers = 0;
  bool failed = false;

  // The answer of one request: its header (CSV) and `lines` appended.
  void Add(std::string_view header, std::string_view lines, bool answerFailed) {
    if (!header.empty()) {
      if (!hasHeader) {
        hasHeader = true;
        firstAt = text.size();
        firstHeader = header;
        lastHeader = header;
      } else if (header != lastHeader) {
        lastHeader = header;
        text += header;
        text += '\n';
      }
    }
    bytes += lines.size();
    text += lines;
    ++answers;
    failed = failed || answerFailed;
  }
};

// "12345 answered, 6789 a second", kept on one line of a terminal: shown after the first round,
// then at most every tenth of a second.
class Progress {
 public:
  Progress(int fd, bool shown) : fd_(fd), shown_(shown), start_(Clock::now()) {}

  void Update(long answered);

  void Clear() {
    if (shown_) {
      WriteInOneGo(fd_, "\r\x1b[K");
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  int fd_;
  bool shown_;
  Clock::time_point start_;
  Clock::time_point last_{};
};

// Writes each round's answers in one write straight from its blocks' texts, putting a block's
// first header in only where it differs from the header above it, and counts what is answered.
class RoundWriter {
 public:
  RoundWriter(int fd, Progress& progress) : fd_(fd), progress_(progress) {}

  // The round's blocks, to go out at the next Write; their texts must stay until then.
  void Hold(std::span<const AnswerBlock> blocks) { unwritten_ = blocks; }

  void Write();

  bool Failed() const { return failed_; }

 private:
  void Piece(std::string_view bytes) {
    if (!bytes.empty()) {
      pieces_.push_back({const_cast<char*>(bytes.data()), bytes.size()});
    }
  }

  int fd_;
  Progress& progress_;
  std::span<const AnswerBlock> unwritten_;  // the last round's blocks
  std::vector<iovec> pieces_;               // their texts, and the header lines between them
  std::string header_;                      // the header above what is written
  long answered_ = 0;
  bool failed_ = false;
};

// Writes every one of `pieces` in order, however few bytes each writev(2) takes; `pieces` is
// used up.
bool WriteGathered(int fd, std::vector<iovec>& pieces);

}  // namespace quill::cli
