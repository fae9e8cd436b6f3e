// The command line's way into the engine: a workspace started as the program starts it, the
// options laid over it, and each calculation done the way its window or screen does it, with
// the same formulas and schedule builders.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

// --amount, --rate, --years (0 to 100) and --per-year over the loan (the amount is the
// adjustable-rate loan's too). A term of more than `rowLimit` payments is refused; 0 checks
// none.
void ApplyLoanOptions(const Arguments& args, Workspace& ws, int rowLimit);

// The number of payments of the loan's term, which may be more than its 16-bit count holds.
int TermPayments(const FixedLoan& loan);

// A term of at least one payment; refused otherwise, as the payment window rings for it.
void RequirePayments(const Arguments& args, const FixedLoan& loan);

// The plain schedule of the loan as the schedule screen builds it after its payment window, up
// to the command line's row limit.
void BuildPlainSchedule(Workspace& ws);

}  // namespace quill::cli
