#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>
#include <thread>

#include "cli/arguments.h"
#include "cli/batch_answers.h"
#include "cli/batch_payments.h"
#include "cli/batch_requests.h"
#include "cli/commands.h"
#include "cli/loan_engine.h"
#include "cli/output.h"
#include "platform/shown_text.h"

namespace quill::cli {

namespace {

constexpr int kMaxJobs = 256;
// A round of requests is answered before any of it is written; its size follows the answers'
// length so that a round's answers stay near this many bytes (and memory stays flat).
constexpr std::size_t kRoundBytes = 256 * 1024;
constexpr std::size_t kMaxRound = 4096;

const std::vector<OptionSpec>& BatchOptions() {
  static const std::vector<OptionSpec> options{
      {"--input", "FORMAT", "requests as csv (default: a header line naming the options) or jsonl"},
      {"--format", "FORMAT", "answers as csv (default) or jsonl"},
      {"--totals", "", "a schedule's totals in place of its rows"},
      {"--jobs", "N", "answer on N threads (default 1), in the order of the requests"},
      {"--config", "NAME", "start values from NAME.cfg for requests that name no config"},
      {"--first-line", "N", "number the input's first line N (default 1), for a part of an input"},
  };
  return options;
}

using Settings = BatchSettings;

Settings ReadSettings(const Arguments& args) {
  Settings settings;
  const std::string input = args.text("--input").value_or("csv");
  if (input != "csv" && input != "jsonl") {
    throw args.Fault("--input", "unknown format '" + input + "' (csv or jsonl)");
  }
  settings.jsonInput = input == "jsonl";
  const std::string format = args.text("--format").value_or("csv");
  if (format != "csv" && format != "jsonl") {
    throw args.Fault("--format", "unknown format '" + format + "' (csv or jsonl)");
  }
  settings.format = format == "jsonl" ? BatchFormat::Jsonl : BatchFormat::Csv;
  settings.totals = args.flag("--totals");
  settings.jobs = args.whole("--jobs", 1, kMaxJobs).value_or(1);
  settings.config = args.text("--config");
  settings.firstLine = args.whole("--first-line", 1, std::numeric_limits<int>::max()).value_or(1);
  return settings;
}

// The lines of the input, read as they come: a line is handed out as soon as it is complete, so
// that a request typed or piped slowly is answered at once.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Whether a whole line (or the last, unended one) can be had without waiting.
  bool Ready() const { return buffer_.find('\n', start_) != std::string::npos || ended_; }

  // The next line without its end ("\n" or "\r\n"); false at the end of the input. A line
  // longer than kMaxLine is not kept: it is skipped to its end and given as empty, with
  // too_long() set, so that one endless line cannot fill the memory.
  bool Next(std::string& line) {
    too_long_ = false;
    for (;;) {
      const std::size_t end = buffer_.find('\n', start_);
      if (end != std::string::npos && end - start_ <= kMaxLine) {
        line.assign(buffer_, start_, end - start_);
        start_ = end + 1;
        break;
      }
      if (end != std::string::npos || buffer_.size() - start_ > kMaxLine) {
        SkipRestOfLine();
        line.clear();
        too_long_ = true;
        return true;
      }
      if (ended_) {
        if (start_ >= buffer_.size()) {
          return false;
        }
        line.assign(buffer_, start_, std::string::npos);
        start_ = buffer_.size();
        break;
      }
      Fill();
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    return true;
  }

  bool failed() const { return failed_; }
  bool too_long() const { return too_long_; }

  static constexpr std::size_t kMaxLine = 64 * 1024;

 private:
  void SkipRestOfLine() {
    for (;;) {
      const std::size_t end = buffer_.find('\n', start_);
      if (end != std::string::npos) {
        start_ = end + 1;
        return;
      }
      start_ = buffer_.size();
      if (ended_) {
        return;
      }
      Fill();
    }
  }

  void Fill() {
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t n = 0;
    do {
      n = read(fd_, buffer_.data() + had, kChunk);
    } while (n < 0 && errno == EINTR);
    buffer_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
    }
  }

  static constexpr std::size_t kChunk = 64 * 1024;
  int fd_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  bool too_long_ = false;
};

struct Request {
  long line = 0;
  bool tooLong = false;  // `text` is empty: the line passed LineReader::kMaxLine
  std::string text;
};

// Answers one input line: a plain payment at once, any other request run as its subcommand.
BatchAnswer Answer(const Request& request, const Settings& settings, const CsvRequests& csv,
                   const QuickPayments& quick, ConfigurationTexts& texts) {
  if (request.tooLong) {
    return FailedAnswer(request.line, 2,
                        "quill batch: the line passes " + std::to_string(LineReader::kMaxLine) +
                            " bytes",
                        settings.format);
  }
  if (std::optional<std::string> payment = quick.Payment(request.text, texts)) {
    BatchAnswer answer;
    answer.header = QuickPayments::kHeader;
    AppendAnswerRow(std::to_string(request.line), *payment, answer.lines);
    return answer;
  }
  return SubcommandAnswer(request.line, request.text, settings, csv, texts);
}

bool WriteAll(int fd, std::string_view bytes) { return WriteInOneGo(fd, bytes); }

// One line on standard error, its control bytes shown (a header or an option may hold any).
void ErrorLine(const BatchStreams& streams, std::string_view message) {
  WriteAll(streams.error, ShowControlBytes(message) + "\n");
}

// "12345 answered, 6789 a second", kept on one line of a terminal: shown after the first round,
// then at most every tenth of a second.
class Progress {
 public:
  Progress(int fd, bool shown) : fd_(fd), shown_(shown), start_(Clock::now()) {}

  void Update(long answered) {
    const Clock::time_point now = Clock::now();
    if (!shown_ || now - last_ < std::chrono::milliseconds(100)) {
      return;
    }
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const long rate = seconds > 0 ? static_cast<long>(static_cast<double>(answered) / seconds) : 0;
    const std::string text =
        "\r" + std::to_string(answered) + " answered, " + std::to_string(rate) + " a second\x1b[K";
    WriteAll(fd_, text);
  }

  void Clear() {
    if (shown_) {
      WriteAll(fd_, "\r\x1b[K");
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  int fd_;
  bool shown_;
  Clock::time_point start_;
  Clock::time_point last_{};
};

// The answers of requests in a row, joined as they are written: a header line wherever the
// columns change, except before the first header, which the writer puts in only when it differs
// from the one above the block.
struct AnswerBlock {
  std::string text;
  bool hasHeader = false;
  std::size_t firstAt = 0;  // where the first header goes in `text`
  std::string firstHeader;
  std::string lastHeader;  // the header in force at the block's end
  std::size_t bytes = 0;   // of the answers' lines
  bool failed = false;
};

// Answers rounds of requests on `jobs` threads (the calling one among them): blocks of a round's
// requests in a row are taken by whichever thread is free, answered and joined there, so that
// the writer only strings the blocks together in order.
class Answerers {
 public:
  Answerers(const Settings& settings, const CsvRequests& csv)
      : settings_(settings), csv_(csv), quick_(csv, settings), start_(settings.jobs),
        done_(settings.jobs) {
    for (int i = 1; i < settings.jobs; ++i) {
      threads_.emplace_back([this] {
        ConfigurationTexts texts;  // this thread's own
        for (;;) {
          start_.arrive_and_wait();
          if (stopping_) {
            return;
          }
          Work(texts);
          done_.arrive_and_wait();
        }
      });
    }
  }

  ~Answerers() {
    if (!threads_.empty()) {
      stopping_ = true;
      start_.arrive_and_wait();
      for (std::thread& thread : threads_) {
        thread.join();
      }
    }
  }

  Answerers(const Answerers&) = delete;
  Answerers& operator=(const Answerers&) = delete;

  // The round's answers, in blocks in the order of the requests.
  std::span<const AnswerBlock> Answer(std::span<const Request> requests) {
    requests_ = requests;
    // About eight blocks a thread, so that a slow request does not hold the round up, and at
    // most 64 requests a block.
    blockSize_ = std::clamp<std::size_t>(
        requests.size() / (static_cast<std::size_t>(settings_.jobs) * 8), 1, 64);
    const std::size_t count = (requests.size() + blockSize_ - 1) / blockSize_;
    if (blocks_.size() < count) {
      blocks_.resize(count);
    }
    next_ = 0;
    if (threads_.empty()) {
      Work(texts_);
    } else {
      start_.arrive_and_wait();
      Work(texts_);
      done_.arrive_and_wait();
    }
    return std::span<const AnswerBlock>(blocks_).first(count);
  }

 private:
  // Answers the round's blocks not yet taken; each configuration file is read once a thread.
  void Work(ConfigurationTexts& texts) {
    for (;;) {
      const std::size_t first = next_.fetch_add(1) * blockSize_;
      if (first >= requests_.size()) {
        return;
      }
      AnswerBlock& block = blocks_[first / blockSize_];
      block.text.clear();
      block.hasHeader = false;
      block.bytes = 0;
      block.failed = false;
      const std::size_t end = std::min(first + blockSize_, requests_.size());
      for (std::size_t i = first; i < end; ++i) {
        BatchAnswer answer = cli::Answer(requests_[i], settings_, csv_, quick_, texts);
        if (!answer.header.empty()) {
          if (!block.hasHeader) {
            block.hasHeader = true;
            block.firstAt = block.text.size();
            block.firstHeader = answer.header;
            block.lastHeader = answer.header;
          } else if (answer.header != block.lastHeader) {
            block.lastHeader = answer.header;
            block.text += answer.header;
            block.text += '\n';
          }
        }
        block.bytes += answer.lines.size();
        if (block.text.empty()) {
          block.text.swap(answer.lines);  // a schedule's rows are not copied once more
        } else {
          block.text += answer.lines;
        }
        block.failed = block.failed || answer.failed;
      }
    }
  }

  const Settings& settings_;
  const CsvRequests& csv_;
  const QuickPayments quick_;
  ConfigurationTexts texts_;  // the calling thread's
  std::barrier<> start_;
  std::barrier<> done_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_ = false;
  std::span<const Request> requests_;
  std::size_t blockSize_ = 1;
  std::vector<AnswerBlock> blocks_;
  std::atomic<std::size_t> next_ = 0;
};

}  // namespace

std::string BatchHelp() {
  std::string out =
      "usage: quill batch [OPTIONS] < REQUESTS\n"
      "  answers many requests, one an input line, each as its subcommand answers it.\n"
      "  CSV requests start with a header naming the columns: command, then options by\n"
      "  name (amount,rate,years,per_year,...); a blank cell is the option's default, a\n"
      "  flag is true or false, a repeatable option's values are separated by ';'. A\n"
      "  JSON line is an object of the same names. Every answer line starts with its\n"
      "  request's line number (the header is line 1); a line that fails gives its exit\n"
      "  status and reason.\n";
  for (const OptionSpec& option : BatchOptions()) {
    std::string left = "  " + option.name + (option.value.empty() ? "" : " " + option.value);
    left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
    if (left.size() + option.description.size() > 80) {  // fits 80 columns
      left = left.substr(0, left.find_last_not_of(' ') + 1) + "\n      ";
    }
    out += left + option.description + "\n";
  }
  return out;
}

int RunBatch(const std::vector<std::string>& args, const BatchStreams& streams) {
  Settings settings;
  try {
    const Arguments parsed("batch", args, BatchOptions(), {});
    if (parsed.help()) {
      const std::string help = BatchHelp();
      return WriteAll(streams.output, help) ? 0 : 1;
    }
    settings = ReadSettings(parsed);
  } catch (const UsageError& error) {
    ErrorLine(streams, error.what());
    return 2;
  }

  LineReader reader(streams.input);
  CsvRequests csv;
  long lineNumber = settings.firstLine - 1;
  std::string text;
  if (!settings.jsonInput) {
    while (reader.Next(text)) {
      ++lineNumber;
      if (reader.too_long()) {
        ErrorLine(streams, "quill batch: line " + std::to_string(lineNumber) + ": passes " +
                               std::to_string(LineReader::kMaxLine) + " bytes");
        return 2;
      }
      if (text.empty()) {
        continue;  // blank lines ask nothing
      }
      if (const std::optional<std::string> fault = csv.ReadHeader(text)) {
        ErrorLine(streams, "quill batch: line " + std::to_string(lineNumber) + ": " + *fault);
        return 2;
      }
      break;
    }
  }

  Answerers answerers(settings, csv);
  Progress progress(streams.error, streams.progress);
  std::vector<Request> round;  // its first `taken` are this round's; their texts keep their room
  std::size_t taken = 0;
  std::string out;
  std::string header;
  std::size_t roundSize = static_cast<std::size_t>(settings.jobs) * 16;
  long answered = 0;
  bool failed = false;
  bool more = true;
  while (more) {
    taken = 0;
    // Take what has arrived, waiting only for the round's first line.
    while (taken < roundSize && (taken == 0 || reader.Ready())) {
      if (taken == round.size()) {
        round.emplace_back();
      }
      Request& request = round[taken];
      if (!reader.Next(request.text)) {
        more = false;
        break;
      }
      ++lineNumber;
      if (!request.text.empty() || reader.too_long()) {
        request.line = lineNumber;
        request.tooLong = reader.too_long();
        ++taken;
      }
    }
    if (taken == 0) {
      continue;
    }
    out.clear();
    std::size_t bytes = 0;
    for (const AnswerBlock& block : answerers.Answer(std::span(round).first(taken))) {
      if (!block.hasHeader) {
        out += block.text;
      } else {
        out.append(block.text, 0, block.firstAt);
        if (block.firstHeader != header) {
          header = block.firstHeader;
          out += header;
          out += '\n';
        }
        out.append(block.text, block.firstAt);
        header = block.lastHeader;
      }
      bytes += block.bytes;
      failed = failed || block.failed;
    }
    if (!WriteAll(streams.output, out)) {
      progress.Clear();
      ErrorLine(streams, "quill batch: cannot write the answers to standard output");
      return 1;
    }
    answered += static_cast<long>(taken);
    progress.Update(answered);
    // The next round holds about kRoundBytes of answers, at least one request a thread.
    const std::size_t perAnswer = std::max<std::size_t>(1, bytes / taken);
    roundSize =
        std::clamp(kRoundBytes / perAnswer, static_cast<std::size_t>(settings.jobs), kMaxRound);
  }
  progress.Clear();
  if (reader.failed()) {
    ErrorLine(streams, "quill batch: cannot read the requests from standard input");
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace quill::cli
