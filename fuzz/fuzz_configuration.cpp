// Any bytes as the text of a configuration file: the reader either takes them or throws one
// ConfigError whose line is plain printable ASCII; what it takes is within the ranges the rest
// of the program relies on, and the start values computed from it are numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "shell/configuration.h"

namespace {

// Aborting is what makes a broken rule count as a crash, so the fuzzer keeps the input that caused
// it; the message goes to stderr first to tell which rule failed. Unlike assert, the check stays
// active when NDEBUG is defined.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "configuration fuzz: %s\n", what);
    std::abort();
  }
}

// True for bytes 0x20 to 0x7E only, so a tab, a line break or a byte of a UTF-8 sequence fails;
// empty text passes.
bool Printable(std::string_view text) {
  for (const char c : text) {
    // The cast makes the comparison independent of whether char is signed: byte 0xE9 is compared
    // as 233, not as -23.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      return false;
    }
  }
  return true;
}

// Rejects NaN as well as both infinities.
void RequireFinite(double value, const char* what) { Require(std::isfinite(value), what); }

void CheckValues(quill::Workspace& ws) {
  const quill::FixedLoan& loan = ws.loan;
  Require(loan.TermYears >= 0 && loan.TermYears <= 85, "TermYears out of 0-85");
  Require(loan.PaymentsPerYear >= 1 && loan.PaymentsPerYear <= 365, "PaymentsPerYear out of 1-365");
  Require(loan.PaymentCount >= 0 && loan.PaymentCount <= 1024, "PaymentCount out of 0-1024");
  Require(ws.comparison.PointsSpreadYears > 0, "PointsSpreadYears not above 0");
  Require(ws.config.NameLine1.size() <= 30 && ws.config.NameLine2.size() <= 30,
          "a name line longer than 30");
  quill::ForEachConfigReal(
      ws, [](double& value) { RequireFinite(value, "a value read is not finite"); });
}

// Meaningful only after ComputeStartValues has run on the same workspace.
void CheckStartValues(const quill::Workspace& ws) {
  RequireFinite(ws.loan.PeriodRate, "PeriodRate is not finite");
  RequireFinite(ws.loan.RegularPayment, "RegularPayment is not finite");
  RequireFinite(ws.arm.ArmFirstPayment, "ArmFirstPayment is not finite");
}

}  // namespace

// Each input gets a fresh Workspace, so no setting carries over from the previous one and a
// failing input can be replayed alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view carries its length, so zero bytes within the input are part of the text and no
  // terminator is needed.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quill::Workspace ws;
  try {
    quill::ReadConfigurationText(text, "fuzz.cfg", ws);
  } catch (const quill::ConfigError& error) {
    const std::string_view line = error.what();
    // The name must match the one passed to ReadConfigurationText above.
    Require(line.starts_with("quill: fuzz.cfg line "), "error line without its file and line");
    Require(Printable(line), "error line with a control or non-ASCII byte");
    // A rejected text is a valid outcome; the workspace is not examined after it.
    return 0;
  }
  CheckValues(ws);
  quill::ComputeStartValues(ws);
  CheckStartValues(ws);
  return 0;
}
