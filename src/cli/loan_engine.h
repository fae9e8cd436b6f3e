// The command line's way into the engine: a workspace started as the program starts it, the
// options laid over it, and each calculation done the way its window or screen does it, with
// the same formulas and schedule builders.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "platform/console.h"
#include "workspace/workspace.h"

namespace quill::cli {

// Configuration files read once each and then kept, for runs of many requests (one set a
// thread: it is not shared). A file is kept as the workspace it configures, so that a run copies
// it instead of reading and parsing the file again; a malformed file keeps its error.
class ConfigurationTexts {
 public:
  struct Configured {
    std::unique_ptr<Workspace> ws;       // after the file, or the defaults when it cannot be read
    bool read = false;                   // the file was read
    std::optional<std::string> error;    // the ConfigError of a malformed file
    std::unique_ptr<Workspace> started;  // ws with the start values of `startedOn`
    Date startedOn;
  };

  // `fileName` as ReadConfigurationFile configures a fresh workspace with it, the first time.
  const Configured& Configure(const std::string& fileName);

  // The workspace of a file Configure read well, with the start values for `today` as
  // StartValues sets them: made once a day, so that a run only copies it.
  const Workspace& Started(const std::string& fileName, const Date& today);

  // The started workspace (as Started gives it, for today) that StartWorkspace copies for
  // `fileName`, given by --config when `named`; nullptr when StartWorkspace refuses the file
  // (malformed, or named and unreadable), so that the caller lets it say why.
  const Workspace* StartedWithoutFault(const std::string& fileName, bool named);

  // Today's date as TodayFromClock gives it, looked up again only when the clock's second has
  // moved on (the date cannot change within one).
  Date Today();

 private:
  std::map<std::string, Configured> files_;
  std::time_t todayAt_ = -1;
  Date today_;
};

// The configuration file as the program reads it (or its text from args.configurationTexts()):
// `--config NAME` for NAME.cfg, or NAME itself when it ends in .cfg, else quill.cfg; a named file
// that cannot be read is a usage error. Then `beforeStart` (options that the start values derive
// from), then the start values for today's date as the screens start them (StartValues). A
// malformed file throws ConfigError.
std::unique_ptr<Workspace> StartWorkspace(const Arguments& args,
                                          void (*beforeStart)(const Arguments&, Workspace&));

// The texts of the loan's options as given; nullopt for one left out.
struct LoanOptionTexts {
  std::optional<std::string_view> amount;
  std::optional<std::string_view> rate;
  std::optional<std::string_view> years;
  std::optional<std::string_view> perYear;
};

// The first option of a LoanOptionTexts that is refused, and the reason after its name.
struct LoanOptionFault {
  const char* option;
  std::string reason;
};

// --amount, --rate, --years (0 to 100) and --per-year over the loan, and the amount over
// `armAmount`, checked in that order; a term of more than `rowLimit` payments is refused (0
// checks none). Then the period rate and the count follow the term. A refused option leaves
// the loan part set.
std::optional<LoanOptionFault> SetLoanOptions(const LoanOptionTexts& texts, FixedLoan& loan,
                                              double& armAmount, int rowLimit);

// The same from the command's options, over the fixed and the adjustable-rate loan; a fault is
// the command's UsageError.
void ApplyLoanOptions(const Arguments& args, Workspace& ws, int rowLimit);

// The number of payments of the loan's term, which may be more than its 16-bit count holds.
int TermPayments(const FixedLoan& loan);

// Whether the loan's term has at least one payment.
bool HasPayments(const FixedLoan& loan);

// A term of at least one payment; refused otherwise, as the payment window rings for it.
void RequirePayments(const Arguments& args, const FixedLoan& loan);

// The plain schedule of the loan as the schedule screen builds it after its payment window, up
// to the command line's row limit.
void BuildPlainSchedule(Workspace& ws);

}  // namespace quill::cli
