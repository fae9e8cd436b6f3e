// What every subcommand is made of: its name, what it answers, the options it takes and the
// function that answers it in the format asked for; the options several commands share and the
// ways an answer is written. The commands live in commands.cpp and, by subject, in files of
// their own that hand their commands to it.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "export/table_formats.h"
#include "printing/report.h"
#include "workspace/workspace.h"

namespace quill::cli {

// Text is a printout with LF line ends and an empty line for each form feed, for a pipe or a
// file; Printer the printout's exact bytes (CR LF, form feeds) as the screens print it.
enum class Format { Text, Printer, Csv, Json };

struct Command {
  std::string name;
  std::string synopsis;  // what it answers, for --help
  std::vector<OptionSpec> options;
  std::function<std::string(const Arguments&, Format)> run;
};

// The commands of a braced list, moved into a vector (a vector made from the list itself would
// copy each).
template <std::size_t N>
std::vector<Command> CommandList(Command (&&list)[N]) {
  return {std::make_move_iterator(std::begin(list)), std::make_move_iterator(std::end(list))};
}

inline constexpr OptionSpec kAmount{"--amount", "AMOUNT", "loan amount"};
inline constexpr OptionSpec kRate{"--rate", "PERCENT", "yearly interest rate"};
inline constexpr OptionSpec kYears{"--years", "YEARS", "term in whole years (at most 100)"};
inline constexpr OptionSpec kPerYear{"--per-year", "N", "payments per year, 1 to 365"};
inline constexpr OptionSpec kPayment{"--payment", "AMOUNT", "periodic payment"};
inline constexpr OptionSpec kFormat{"--format", "FORMAT", "text (default), printer, csv or json"};
inline constexpr OptionSpec kConfig{"--config", "NAME",
                                    "start values from NAME.cfg (default quill.cfg)"};

// `options`, then `forms` (options that change what the answer is made of), then --format and
// --config, which every command takes.
std::vector<OptionSpec> With(std::vector<OptionSpec> options,
                             const std::vector<OptionSpec>& forms = {});

// The loan's amount, rate, term and payments per year as inputs of an answer.
ReportFields LoanInputs(const FixedLoan& loan);

// Several results: a "label: value" line each, a CSV of two columns, or JSON.
std::string Results(Format format, const ReportFields& inputs, const ReportFields& results);

// A report table in the format asked for: CSV or JSON written a row at a time, or for the text
// formats what `text` gives. Every figure is checked (inputs, rows, totals, in that order) and
// the first that is not finite refuses the answer (NotFiniteFigure) before any of it is out.
std::string TableOutput(const ReportTable& table, Format format,
                        const std::function<std::string()>& text);

// A printout as text: LF line ends, and each form feed one empty line (ending the line it is on
// first, should it stand inside one).
std::string PrinterBytesAsText(const std::string& bytes);

// The form a printout is built in for the format asked for: its exact printer bytes, or text.
ReportForm PrintoutForm(Format format);

// A printout in the format asked for: its exact printer bytes, or as text.
std::string PrintoutOutput(Format format, const std::string& bytes);

}  // namespace quill::cli
