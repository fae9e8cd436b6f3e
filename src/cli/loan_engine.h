// The command line's way into the engine: a workspace started as the program starts it, the
// options laid over it, and each calculation done the way its window or screen does it, with
// the same formulas and schedule builders.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "workspace/workspace.h"

namespace quill::cli {

// The configuration file as the program reads it (`--config NAME` for NAME.cfg, or NAME itself
// when it ends in .cfg, else quill.cfg; a named file that cannot be read is a usage error),
// today's date, then `beforeStart` (options that the start values derive from),
// then the start values. A malformed file throws ConfigError.
std::unique_ptr<Workspace> StartWorkspace(const Arguments& args,
                                          void (*beforeStart)(const Arguments&, Workspace&));

// --amount, --rate, --years and --per-year over the loan (the amount is the adjustable-rate
// loan's too). With `term` the term must fit the 1024 rows of a schedule.
void ApplyLoanOptions(const Arguments& args, Workspace& ws, bool term = true);

// A term of at least one payment; refused otherwise, as the payment window rings for it.
void RequirePayments(const Arguments& args, const FixedLoan& loan);

// The plain schedule of the loan as the schedule screen builds it after its payment window.
void BuildPlainSchedule(Workspace& ws);

// The yearly rate in percent, to three decimals, at which `payment` (rounded up to the cent
// as always) pays loan.LoanAmount over loan.PaymentCount payments; nullopt when none up to
// 100 % does.
std::optional<double> SolveRate(const FixedLoan& loan, double payment);

}  // namespace quill::cli
