#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>
#include <thread>

#include "cli/arguments.h"
#include "cli/batch_answers.h"
#include "cli/batch_input.h"
#include "cli/batch_output.h"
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
constexpr std::size_t kRoundBytes = 128 * 1024;
// The input of a round. The first takes this much a thread, a line or two: the length of the
// answers is not known yet (a schedule's answer is about 700 times its request).
constexpr std::size_t kFirstRoundInput = 64;
constexpr std::size_t kMaxRoundInput = 64 * 1024;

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

// The answer of a line longer than BatchInput::kMaxLine, which is not kept.
BatchAnswer LongLineAnswer(long line, const Settings& settings) {
  return FailedAnswer(
      line, 2, "quill batch: the line passes " + std::to_string(BatchInput::kMaxLine) + " bytes",
      settings.format);
}

bool WriteAll(int fd, std::string_view bytes) { return WriteInOneGo(fd, bytes); }

// One line on standard error, its control bytes shown (a header or an option may hold any).
void ErrorLine(const BatchStreams& streams, std::string_view message) {
  WriteAll(streams.error, ShowControlBytes(message) + "\n");
}

// Waits until `value` is no longer `seen` and gives it. A round follows the last within
// microseconds, far less than waking a sleeping thread takes, so the wait first looks for a while
// (some 50 us), then gives way to other threads for a while (a busy machine's threads that have
// work to do run first), and only then sleeps.
template <class T>
T WaitForChange(const std::atomic<T>& value, T seen) {
  for (int i = 0; i < 2500; ++i) {
    const T now = value.load(std::memory_order_acquire);
    if (now != seen) {
      return now;
    }
    if (i >= 2000) {
      std::this_thread::yield();
    }
#if defined(__x86_64__) || defined(__i386__)
    else {
      __builtin_ia32_pause();
    }
#endif
  }
  value.wait(seen, std::memory_order_acquire);
  return value.load(std::memory_order_acquire);
}

// Answers rounds of requests on `jobs` threads (the calling one among them): blocks of a round's
// requests in a row are taken by whichever thread is free, cut into lines, answered and joined
// there, so that the writer only strings the blocks together in order. Two rounds may be open
// at once: a thread done with the last blocks of one goes on with the next while the others
// finish, so no thread waits for the slowest at each round's end.
class Answerers {
 public:
  Answerers(const Settings& settings, const CsvRequests& csv)
      : settings_(settings), csv_(csv), quick_(csv, settings) {
    for (int i = 1; i < settings.jobs; ++i) {
      threads_.emplace_back([this] {
        ConfigurationTexts texts;  // this thread's own
        for (;;) {
          // The blocks are numbered on from round to round: a thread takes the next number,
          // given or not, and waits until its block is given.
          const std::uint64_t taken = next_.fetch_add(1, std::memory_order_relaxed);
          for (std::uint64_t given = given_.load(std::memory_order_acquire); given <= taken;) {
            given = WaitForChange(given_, given);
          }
          if (taken >= last_.load(std::memory_order_acquire)) {
            return;  // every block is given and taken: this thread is done
          }
          Answer(taken, texts);
        }
      });
    }
  }

  ~Answerers() {
    GivenAll();
    for (std::thread& thread : threads_) {
      thread.join();
    }
  }

  Answerers(const Answerers&) = delete;
  Answerers& operator=(const Answerers&) = delete;

  // Gives the threads `blocks` to answer, in open round `round` (0 or 1), which must be finished.
  void Start(int round, std::span<AnswerBlock> blocks) {
    Round& open = rounds_[round];
    open.blocks = blocks;
    open.left.store(static_cast<int>(blocks.size()), std::memory_order_relaxed);
    const std::uint64_t given = given_.load(std::memory_order_relaxed) + blocks.size();
    open.end.store(given, std::memory_order_relaxed);
    given_.store(given, std::memory_order_release);
    if (!threads_.empty()) {
      given_.notify_all();
    }
  }

  // No more blocks will be given: the threads leave once those given are taken, while the
  // calling thread finishes the rounds (rather than all at the end, one after the other).
  void GivenAll() {
    if (last_.load(std::memory_order_relaxed) != kNotLast) {
      return;
    }
    last_.store(given_.load(std::memory_order_relaxed), std::memory_order_release);
    // Each thread holds at most one number past the blocks given: now they all seem given.
    given_.fetch_add(threads_.size() + 1, std::memory_order_release);
    given_.notify_all();
  }

  // Answers blocks given and not taken yet (of either open round) until every block of round
  // `round` is answered.
  void Finish(int round) {
    std::atomic<int>& left = rounds_[round].left;
    for (int now = left.load(std::memory_order_acquire); now != 0;
         now = left.load(std::memory_order_acquire)) {
      std::uint64_t taken = next_.load(std::memory_order_relaxed);
      bool took = false;
      while (taken < std::min(given_.load(std::memory_order_acquire),
                              last_.load(std::memory_order_relaxed))) {
        if (next_.compare_exchange_weak(taken, taken + 1, std::memory_order_relaxed)) {
          took = true;
          break;
        }
      }
      if (took) {
        Answer(taken, texts_);
      } else {
        WaitForChange(left, now);
      }
    }
  }

 private:
  // An open round: its blocks are numbered up to `end`, the last of them `blocks.back()`.
  struct alignas(128) Round {
    std::span<AnswerBlock> blocks;
    std::atomic<std::uint64_t> end = 0;
    std::atomic<int> left = 0;  // its blocks not answered yet
  };

  // Answers block `taken` (given) and counts it answered in its round. Its round is the open
  // one that ends first after it: the other open round ends either before the blocks given
  // now (done, or being given again) or after this one's end.
  void Answer(std::uint64_t taken, ConfigurationTexts& texts) {
    const std::uint64_t end0 = rounds_[0].end.load(std::memory_order_relaxed);
    const std::uint64_t end1 = rounds_[1].end.load(std::memory_order_relaxed);
    const int round = end0 > taken && (end1 <= taken || end0 < end1) ? 0 : 1;
    Round& open = rounds_[round];
    const std::uint64_t first = open.end.load(std::memory_order_relaxed) - open.blocks.size();
    AnswerLines(open.blocks[static_cast<std::size_t>(taken - first)], texts);
    if (open.left.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      open.left.notify_one();
    }
  }

  // Answers the lines of `block`; each configuration file is read once a thread.
  void AnswerLines(AnswerBlock& block, ConfigurationTexts& texts) {
    std::string row;
    block.text.clear();
    block.hasHeader = false;
    block.bytes = 0;
    block.answers = 0;
    block.failed = false;
    if (block.longLine) {
      Add(block, LongLineAnswer(block.firstLine, settings_));
      return;
    }
    long line = block.firstLine;
    std::string_view rest = block.input;
    const Workspace* started = nullptr;  // looked up again for each block (a day may pass)
    while (!rest.empty()) {
      const std::size_t end = LineEnd(rest);
      std::string_view text = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      if (text.size() > BatchInput::kMaxLine) {
        Add(block, LongLineAnswer(line, settings_));
      } else {
        if (!text.empty() && text.back() == '\r') {
          text.remove_suffix(1);
        }
        if (!text.empty()) {  // blank lines ask nothing
          AnswerLine(block, line, text, texts, started, row);
        }
      }
      ++line;
    }
  }

  // `row` is room for a plain payment's answer line, kept for the next request.
  void AnswerLine(AnswerBlock& block, long line, std::string_view text, ConfigurationTexts& texts,
                  const Workspace*& started, std::string& row) {
    if (const std::optional<std::string> payment = quick_.Payment(text, texts, started)) {
      char number[24];
      const std::to_chars_result written = std::to_chars(number, number + sizeof number, line);
      row.clear();
      AppendAnswerRow(std::string_view(number, static_cast<std::size_t>(written.ptr - number)),
                      *payment, row);
      block.Add(QuickPayments::kHeader, row, false);
      return;
    }
    Add(block, SubcommandAnswer(line, text, settings_, csv_, texts));
  }

  static void Add(AnswerBlock& block, BatchAnswer&& answer) {
    if (block.text.empty() && answer.header.empty()) {
      block.text.swap(answer.lines);  // a schedule's rows are not copied once more
      block.bytes += block.text.size();
      ++block.answers;
      block.failed = block.failed || answer.failed;
      return;
    }
    block.Add(answer.header, answer.lines, answer.failed);
  }

  const Settings& settings_;
  const CsvRequests& csv_;
  const QuickPayments quick_;
  ConfigurationTexts texts_;  // the calling thread's
  std::vector<std::thread> threads_;
  Round rounds_[2];
  alignas(128) std::atomic<std::uint64_t> given_ = 0;  // the blocks given so far
  alignas(128) std::atomic<std::uint64_t> next_ = 0;   // the first block not taken
  static constexpr std::uint64_t kNotLast = std::numeric_limits<std::uint64_t>::max();
  std::atomic<std::uint64_t> last_ = kNotLast;  // the blocks given in all, once all are
};

// Reads the CSV header, past any blank lines before it, moving `lineNumber` to its line. False
// (after its line on standard error) when the header is too long or names its columns wrongly;
// an input that ends first has no header and nothing to answer, which is no fault.
bool ReadCsvHeader(BatchInput& input, CsvRequests& csv, long& lineNumber,
                   const BatchStreams& streams) {
  for (;;) {
    input.WaitForLine();
    if (!input.HasLine() && !input.LongLineInFront()) {
      return true;
    }
    ++lineNumber;
    if (input.LongLineInFront()) {
      ErrorLine(streams, "quill batch: line " + std::to_string(lineNumber) + ": passes " +
                             std::to_string(BatchInput::kMaxLine) + " bytes");
      return false;
    }
    const std::size_t end = LineEnd(input.Held());
    std::string_view text = input.Held().substr(0, end);
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
    }
    if (!text.empty()) {  // blank lines ask nothing
      if (const std::optional<std::string> fault = csv.ReadHeader(text)) {
        ErrorLine(streams, "quill batch: line " + std::to_string(lineNumber) + ": " + *fault);
        return false;
      }
      input.Consume(std::min(end + 1, input.Held().size()));
      return true;
    }
    input.Consume(std::min(end + 1, input.Held().size()));
  }
}

// Cuts the whole lines at the front of `held` (about `bytes` of them, at least one line) into
// blocks of lines in a row for `threads`, numbered on from `line` (the line before them); gives
// the bytes taken and moves `line` past them.
std::size_t CutRound(std::string_view held, bool ended, std::size_t bytes, std::size_t threads,
                     long& line, std::vector<AnswerBlock>& blocks, std::size_t& used) {
  // The round ends after the last line end within `bytes`, or after the first line.
  std::size_t taken = 0;
  if (held.size() > bytes) {
    const std::size_t lastEnd = held.substr(0, bytes).rfind('\n');
    taken = lastEnd != std::string_view::npos ? lastEnd + 1 : LineEnd(held) + 1;
  } else {
    const std::size_t lastEnd = held.rfind('\n');
    taken = ended ? held.size() : lastEnd + 1;
  }
  taken = std::min(taken, held.size());
  const std::string_view round = held.substr(0, taken);
  // Each block holds a share of what is left, so that the blocks get smaller towards the end of
  // the round and the threads finish it close together.
  const std::size_t smallest = std::max<std::size_t>(1, taken / (8 * threads));
  used = 0;
  for (std::size_t at = 0; at < taken;) {
    const std::size_t blockBytes =
        threads == 1 ? taken : std::max(smallest, (taken - at) / (2 * threads));
    std::size_t end = at + blockBytes >= taken ? taken : LineEnd(round, at + blockBytes - 1) + 1;
    end = std::min(end, taken);
    if (used == blocks.size()) {
      blocks.emplace_back();
    }
    AnswerBlock& block = blocks[used++];
    block.input = round.substr(at, end - at);
    block.firstLine = line + 1;
    block.longLine = false;
    line += std::count(block.input.begin(), block.input.end(), '\n');
    at = end;
  }
  if (ended && taken == held.size() && !round.empty() && round.back() != '\n') {
    ++line;  // the last line has no end
  }
  return taken;
}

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
    std::string left = "  " + std::string(option.name);
    if (!option.value.empty()) {
      left += " ";
      left += option.value;
    }
    left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
    if (left.size() + option.description.size() > 80) {  // fits 80 columns
      left = left.substr(0, left.find_last_not_of(' ') + 1) + "\n      ";
    }
    out += left;
    out += option.description;
    out += "\n";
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

  BatchInput input(streams.input);
  CsvRequests csv;
  long lineNumber = settings.firstLine - 1;
  if (!settings.jsonInput && !ReadCsvHeader(input, csv, lineNumber, streams)) {
    return 2;
  }

  Answerers answerers(settings, csv);
  Progress progress(streams.error, streams.progress);
  // Two sets of blocks: one round's answers are written while the next round's are made in the
  // other. Their texts keep their room from round to round.
  std::vector<AnswerBlock> sets[2];
  RoundWriter writer(streams.output, progress);
  bool failed = false;
  const std::size_t jobs = static_cast<std::size_t>(settings.jobs);
  std::size_t roundBytes = kFirstRoundInput * jobs;
  // What each set of blocks holds: its round's blocks, input bytes and lines.
  struct Cut {
    std::size_t blocks = 0;
    std::size_t taken = 0;
    long lines = 0;
  };
  Cut cuts[2];
  // Cuts a round from the lines in front into set `s` and gives it to the threads.
  const auto start = [&](int s) {
    const long before = lineNumber;
    cuts[s].taken = CutRound(input.Held(), input.Ended(), roundBytes, jobs, lineNumber, sets[s],
                             cuts[s].blocks);
    cuts[s].lines = lineNumber - before;
    answerers.Start(s, std::span(sets[s]).first(cuts[s].blocks));
  };
  // Set `s`'s round is answered: it is the next to write.
  const auto done = [&](int s) {
    const std::span<const AnswerBlock> blocks = std::span(sets[s]).first(cuts[s].blocks);
    writer.Hold(blocks);
    std::size_t bytes = 0;
    for (const AnswerBlock& block : blocks) {
      bytes += block.bytes;
      failed = failed || block.failed;
    }
    // The round after the next one takes the input of about kRoundBytes of answers, and at
    // least a request a thread: every round's answers are held until written, a schedule's
    // some 18 KB, so more a thread would hold several times kRoundBytes on four threads.
    if (cuts[s].taken > 0) {
      const std::size_t perLine = std::max<std::size_t>(
          1, cuts[s].taken / static_cast<std::size_t>(std::max(cuts[s].lines, 1L)));
      const std::size_t wanted = kRoundBytes * cuts[s].taken / std::max<std::size_t>(bytes, 1);
      roundBytes = std::clamp(wanted, perLine * jobs, kMaxRoundInput);
    }
  };
  int set = 0;        // the set of the round being answered, or of the next
  bool open = false;  // whether set `set` is being answered
  while (!writer.Failed()) {
    if (!open) {
      // Nothing is being answered: what is answered goes out before any wait for input.
      writer.Write();
      if (!input.HasLine()) {
        input.ReadAhead();
      }
      if (!input.HasLine() && !input.LongLineInFront()) {
        input.WaitForLine();
      }
      if (input.LongLineInFront()) {
        // A round of its own, answered before the line is skipped.
        std::vector<AnswerBlock>& blocks = sets[set];
        if (blocks.empty()) {
          blocks.emplace_back();
        }
        blocks[0].input = {};
        blocks[0].firstLine = ++lineNumber;
        blocks[0].longLine = true;
        cuts[set] = {1, 0, 1};
        answerers.Start(set, std::span(blocks).first(1));
        answerers.Finish(set);
        input.SkipLongLine();
        done(set);
        set = 1 - set;
        continue;
      }
      if (!input.HasLine()) {
        break;  // the input has ended
      }
      start(set);
      open = true;
      continue;
    }
    // While set `set` is answered: the last round's answers go out, the bytes after this
    // round's move over and what has arrived since is read, and the next round is given
    // before this one is finished, so that threads done with this one go on with it.
    writer.Write();
    input.MovePast(cuts[set].taken);
    input.ReadAhead(roundBytes);  // the next round's bytes, and not many more to move
    const bool next = input.HasLine() && !input.LongLineInFront();
    if (next) {
      start(1 - set);
    }
    if (input.Ended() && input.Held().size() == (next ? cuts[1 - set].taken : 0)) {
      answerers.GivenAll();  // this is the last round
    }
    answerers.Finish(set);
    done(set);
    set = 1 - set;
    open = next;
  }
  if (open) {
    answerers.Finish(set);  // the threads are done with the blocks before they go
  }
  writer.Write();
  progress.Clear();
  if (writer.Failed()) {
    ErrorLine(streams, "quill batch: cannot write the answers to standard output");
    return 1;
  }
  if (input.Failed()) {
    ErrorLine(streams, "quill batch: cannot read the requests from standard input");
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace quill::cli
