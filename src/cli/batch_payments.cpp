/*
 * Turns a CSV payment line into its answer directly from the cells. The constructor translates the
 * header into column kinds once; Payment then walks each line against that list, lays the cells
 * over the start values and computes the level payment. Each case it does not settle ends in
 * nullopt, without an error text, so a caller can still run the same line through the full
 * command.
 */
#include "cli/batch_payments.h"

#include <cmath>

#include "export/table_formats.h"
#include "loanmath/formulas.h"
#include "shell/configuration.h"

namespace quill::cli {

QuickPayments::QuickPayments(const CsvRequests& csv, const BatchSettings& settings)
    : on_(!settings.jsonInput && settings.format == BatchFormat::Csv),
      fileName_(settings.config ? ConfigFileName(*settings.config) : "quill.cfg"),
      named_(settings.config.has_value()) {
  for (const std::string& option : csv.columns()) {
    // Other keeps its place in the list, so that cell n of a line still meets column n of the
    // header; a blank cell under it does no harm.
    columns_.push_back(option.empty()           ? Column::Command
                       : option == "--amount"   ? Column::Amount
                       : option == "--rate"     ? Column::Rate
                       : option == "--years"    ? Column::Years
                       : option == "--per-year" ? Column::PerYear
                                                : Column::Other);
  }
}

std::optional<std::string> QuickPayments::Payment(std::string_view text, ConfigurationTexts& texts,
                                                  const Workspace*& started) const {
  if (!on_) {
    return std::nullopt;
  }
  // The cells, none of them quoted, and as many as the header names.
  LoanOptionTexts options;
  bool payment = false;
  std::size_t column = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < text.size() && text[end] != ',') {
      // This scan splits at every comma, which a quoted cell may contain, so any quote gives the
      // line up.
      if (text[end] == '"') {
        return std::nullopt;
      }
      ++end;
    }
    // Tested before columns_ is indexed: the line has more cells than the header.
    if (column == columns_.size()) {
      return std::nullopt;
    }
    const std::string_view cell = TrimmedCell(text.substr(start, end - start));
    if (!cell.empty()) {
      switch (columns_[column]) {
        case Column::Command:
          payment = cell == "payment";
          break;
        case Column::Amount:
          options.amount = cell;
          break;
        case Column::Rate:
          options.rate = cell;
          break;
        case Column::Years:
          options.years = cell;
          break;
        case Column::PerYear:
          options.perYear = cell;
          break;
        case Column::Other:
          return std::nullopt;  // a config, or an option the payment command refuses
      }
    }
    ++column;
    // A line ending in a comma goes round once more with an empty cell: "payment," counts as two
    // cells.
    if (end == text.size()) {
      break;
    }
    start = end + 1;
  }
  if (!payment || column != columns_.size()) {
    return std::nullopt;
  }
  // The payment command's own steps: the start values, the options over the loan, a term of at
  // least one payment, the level payment, a finite answer.
  if (started == nullptr) {
    // The caller keeps this pointer between lines; after a failed lookup it is still null, and the
    // next line tries again.
    started = texts.StartedWithoutFault(fileName_, named_);
  }
  if (started == nullptr) {
    return std::nullopt;
  }
  // A copy, so one line's options do not leak into the start values of the next.
  FixedLoan loan = started->loan;
  double armAmount = 0;
  if (SetLoanOptions(options, loan, armAmount, kCommandLineScheduleRows) || !HasPayments(loan)) {
    return std::nullopt;
  }
  const std::optional<double> level =
      LoanPayment(loan.LoanAmount, loan.PeriodRate, TermPayments(loan));
  // The amount and rate are tested as well as the result, because the payment command refuses an
  // answer whose inputs are not finite.
  if (!level || !std::isfinite(*level) || !std::isfinite(loan.LoanAmount) ||
      !std::isfinite(loan.YearlyRate)) {
    return std::nullopt;
  }
  return PlainText(ReportValue::Money(*level));
}

}  // namespace quill::cli
