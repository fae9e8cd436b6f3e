// `quill batch`: many requests answered by one process. Requests come on standard input one a
// line (CSV under a header naming the options, or JSON lines) and each is answered by running
// its subcommand, so every answer is the one that subcommand gives; the answers go to standard
// output in the order of the requests, as they are ready.
#pragma once

#include <string>
#include <vector>

namespace quill::cli {

struct BatchStreams {
  int input = 0;
  int output = 1;
  int error = 2;
  bool progress = false;  // keep a count of answered requests on `error` (a terminal)
};

// Runs `quill batch` with the words after "batch". Returns the exit status: 0 every request was
// answered, 1 some line failed (its answer line says why) or the answers could not be written,
// 2 a bad option or CSV header (one line on `error`, nothing answered).
int RunBatch(const std::vector<std::string>& args, const BatchStreams& streams);

// `quill batch --help`.
std::string BatchHelp();

}  // namespace quill::cli
