// The configuration file: nine colours and the starting value of nearly every input, read once
// at start and never written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace.h"

namespace quill {

// An unusable configuration file. `what()` is the one line for standard error, e.g.
// "quill: mine.cfg line 4: invalid numeric format ('0.2.8')".
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "quill.cfg" without arguments; otherwise the first argument followed by ".cfg", cut to 80.
std::string ConfigFileNameFor(const std::vector<std::string>& args);

// Reads the named file into the workspace; when it cannot be opened, the defaults stay.
// Throws ConfigError for a malformed number or a value out of range.
void ReadConfigurationFile(const std::string& fileName, Workspace& ws);

// Reads configuration text (the file's contents); `fileName` is only used in error messages.
void ReadConfigurationText(std::string_view text, const std::string& fileName, Workspace& ws);

// The values that follow from the inputs, in their order (loan amount, closing-cost totals,
// period rate, payments, first payment date from today's date, flags).
void ComputeStartValues(Workspace& ws);

}  // namespace quill
