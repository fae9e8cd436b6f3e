// The commonest batch request, a payment given by its loan's cells only, answered without
// making it words for the payment command: the same option rules (SetLoanOptions), the same
// start values and the same formula and figure as that command, without its argument list, its
// workspace copy and its answer text. Any other request, and any payment the command would
// refuse, is left to the command itself, so that every refusal is in its own words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/batch_answers.h"
#include "cli/batch_requests.h"
#include "cli/loan_engine.h"

namespace quill::cli {

class QuickPayments {
 public:
  // For CSV requests under `csv`'s header, answered as CSV; none is taken otherwise.
  QuickPayments(const CsvRequests& csv, const BatchSettings& settings);

  // The CSV row of the payment that the CSV line `text` asks for ("869.01", without the line
  // number), as the payment command answers it; nullopt when the line is anything else, or a
  // payment the command refuses or cannot answer. `started` keeps the start values looked up
  // in `texts` for the next request (nullptr: look them up).
  std::optional<std::string> Payment(std::string_view text, ConfigurationTexts& texts,
                                     const Workspace*& started) const;

  // The header of the answers Payment gives: "line,payment".
  static constexpr std::string_view kHeader = "line,payment";

 private:
  enum class Column { Command, Amount, Rate, Years, PerYear, Other };

  bool on_ = false;
  std::vector<Column> columns_;
  std::string fileName_;  // the configuration file a request without a config cell starts from
  bool named_ = false;    // whether the batch's --config names it
};

}  // namespace quill::cli
