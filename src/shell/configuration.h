// The configuration file: nine colours and the starting value of nearly every input, read once
// at start and never written.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "workspace/workspace.h"

namespace quill {

// An unusable configuration file. `what()` is the one line for standard error, e.g.
// "quill: mine.cfg line 4: invalid numeric format ('0.2.8')".
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file a configuration name stands for: NAME.cfg, or the name itself when it already ends
// in ".cfg", whatever its length.
std::string ConfigFileName(const std::string& name);

// "quill.cfg" without arguments; otherwise ConfigFileName of the first argument.
// `args` are the command-line arguments after the program name.
std::string ConfigFileNameFor(const std::vector<std::string>& args);

// Calls `visit` with every real value the file gives, in file order, a value the file gives
// twice once; the last is PointsSpreadYears.
void ForEachConfigReal(Workspace& ws, const std::function<void(double&)>& visit);

// Sets every value the file can give to its built-in default (a default that refers to another
// value uses that value's default).
void ApplyConfigurationDefaults(Workspace& ws);

// Reads the named file into the workspace; when it cannot be opened or read, or is not a
// regular file (a FIFO, a terminal, a directory), every value the file can give takes its
// default. A UTF-8 byte-order mark at its start is skipped. Throws ConfigError for a malformed
// number or a value out of range (TermYears 0 to kMaxTermYears, PaymentsPerYear 1-365,
// PaymentCount 0 to kMaxScheduleRows, PointsSpreadYears above 0, an amount beyond kMaxAmount,
// a rate beyond kMaxPercent or a fraction beyond kMaxPercent / 100 either side of zero). True when
// the file was read, false when the defaults were taken.
bool ReadConfigurationFile(const std::string& fileName, Workspace& ws);

// ReadConfigurationFile in two steps, for a caller that applies one file many times: the file's
// contents (nullopt when it cannot be read), then those contents applied as the file's (false
// when there were none and the defaults were taken).
std::optional<std::string> ReadConfigurationContents(const std::string& fileName);
bool ApplyConfigurationContents(const std::optional<std::string>& contents,
                                const std::string& fileName, Workspace& ws);

// Reads configuration text (the file's contents); `fileName` is only used in error messages.
// A value the text does not reach reads as 0 and a text line as empty, except PaymentsPerYear
// and PointsSpreadYears, which keep their defaults (12, 8) rather than become a zero divisor.
// TaxEscrow is given twice (lines 13 and 15); line 15's value is the one that stays.
void ReadConfigurationText(std::string_view text, const std::string& fileName, Workspace& ws);

// The values that follow from the inputs, in their order (loan amount, closing-cost totals,
// period rate, payments, first payment date from today's date, flags).
void ComputeStartValues(Workspace& ws);

// The start of every run, on the screens and on the command line: today's date, then the start
// values (ComputeStartValues), which date the first payment from it.
void StartValues(Workspace& ws, const Date& today);

}  // namespace quill
