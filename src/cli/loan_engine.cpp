/*
 * Prepares a workspace for a command and computes its plain schedule. StartWorkspace takes the
 * configured values, read afresh or copied from ConfigurationTexts, lets an optional hook change
 * them and only then sets the start values. ApplyLoanOptions lays the option texts over the loan
 * through SetLoanOptions, and BuildPlainSchedule works from the loan that results. The order
 * matters, because each step builds on what the one before left in the workspace.
 */
#include "cli/loan_engine.h"

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/modification_rules.h"
#include "platform/today.h"
#include "shell/configuration.h"

namespace quill::cli {

namespace {
constexpr int kMaxCommandLineYears = 100;
}  // namespace

// A file that fails with ConfigError gets an entry too, so it is parsed once and its message
// repeated from then on. Entries are never removed and std::map does not move them, so the
// returned reference holds for as long as this object lives.
const ConfigurationTexts::Configured& ConfigurationTexts::Configure(const std::string& fileName) {
  auto found = files_.find(fileName);
  if (found == files_.end()) {
    Configured configured;
    configured.ws = std::make_unique<Workspace>();
    configured.ws->config.ConfigFileName = fileName;
    try {
      configured.read = ReadConfigurationFile(fileName, *configured.ws);
    } catch (const ConfigError& error) {
      configured.error = error.what();
    }
    found = files_.emplace(fileName, std::move(configured)).first;
  }
  return found->second;
}

// Configure must have run for this file name first; otherwise at() throws. One started workspace
// is kept per file, and a call with another date replaces it, which ends the life of the one
// returned earlier.
const Workspace& ConfigurationTexts::Started(const std::string& fileName, const Date& today) {
  Configured& configured = files_.at(fileName);
  const Date& on = configured.startedOn;
  if (configured.started == nullptr || on.year != today.year || on.month != today.month ||
      on.day != today.day) {
    // Copies the workspace as configured, not the previous day's, so that no start value of an
    // earlier date carries over.
    configured.started = std::make_unique<Workspace>(*configured.ws);
    StartValues(*configured.started, today);
    configured.startedOn = today;
  }
  return *configured.started;
}

const Workspace* ConfigurationTexts::StartedWithoutFault(const std::string& fileName, bool named) {
  const Configured& configured = Configure(fileName);
  if (configured.error || (!configured.read && named)) {
    return nullptr;
  }
  return &Started(fileName, Today());
}

Date ConfigurationTexts::Today() {
  // The clock is read before the date: if midnight passes in between, the new date is kept under
  // the old second and simply looked up again. In the other order, yesterday's date could be kept
  // under today's second.
  const std::time_t now = std::time(nullptr);
  if (now != todayAt_) {
    today_ = TodayFromClock();
    todayAt_ = now;
  }
  return today_;
}

std::unique_ptr<Workspace> StartWorkspace(const Arguments& args,
                                          void (*beforeStart)(const Arguments&, Workspace&)) {
  const std::optional<std::string> name = args.text("--config");
  const std::string fileName = name ? ConfigFileName(*name) : "quill.cfg";
  // Without --config a missing quill.cfg means the defaults, as for the screens; a file the
  // user named and that cannot be read would silently answer for other values.
  const auto refuseUnread = [&](const std::string& file) {
    throw args.Fault("--config", "cannot read the configuration file " + file);
  };
  if (ConfigurationTexts* texts = args.configurationTexts()) {
    const ConfigurationTexts::Configured& configured = texts->Configure(fileName);
    if (configured.error) {
      throw ConfigError(*configured.error);
    }
    if (!configured.read && name) {
      refuseUnread(configured.ws->config.ConfigFileName);
    }
    const Date today = texts->Today();
    if (beforeStart == nullptr) {
      return std::make_unique<Workspace>(texts->Started(fileName, today));
    }
    // The hook changes values that the start values derive from, so the shared started workspace
    // cannot serve here; the configured one is copied and started after the hook.
    auto ws = std::make_unique<Workspace>(*configured.ws);
    beforeStart(args, *ws);
    StartValues(*ws, today);
    return ws;
  }
  auto ws = std::make_unique<Workspace>();
  ws->config.ConfigFileName = fileName;
  // The read stands first in the condition because it must run whether or not a file was named.
  if (!ReadConfigurationFile(fileName, *ws) && name) {
    refuseUnread(ws->config.ConfigFileName);
  }
  if (beforeStart != nullptr) {
    beforeStart(args, *ws);
  }
  StartValues(*ws, TodayFromClock());
  return ws;
}

std::optional<LoanOptionFault> SetLoanOptions(const LoanOptionTexts& texts, FixedLoan& loan,
                                              double& armAmount, int rowLimit) {
  NumberFault fault = NumberFault::None;
  // Sees `fault` by reference, so it reports the read that has just failed. The bounds matter only
  // for the whole numbers that have a range.
  const auto refused = [&](const char* option, std::string_view text, int low = 0, int high = 0) {
    return LoanOptionFault{option, NumberFaultReason(fault, text, low, high)};
  };
  double number = 0;
  int whole = 0;
  if (texts.amount) {
    if ((fault = ReadAmount(*texts.amount, number)) != NumberFault::None) {
      return refused("--amount", *texts.amount);
    }
    loan.LoanAmount = number;
    armAmount = number;
  }
  if (texts.rate) {
    if ((fault = ReadPercent(*texts.rate, number)) != NumberFault::None) {
      return refused("--rate", *texts.rate);
    }
    loan.YearlyRate = number;
  }
  if (texts.years) {
    if ((fault = ReadWhole(*texts.years, 0, kMaxCommandLineYears, whole)) != NumberFault::None) {
      return refused("--years", *texts.years, 0, kMaxCommandLineYears);
    }
    loan.TermYears = static_cast<std::int16_t>(whole);
  }
  if (texts.perYear) {
    if ((fault = ReadWhole(*texts.perYear, 1, 365, whole)) != NumberFault::None) {
      return refused("--per-year", *texts.perYear, 1, 365);
    }
    loan.PaymentsPerYear = static_cast<std::int16_t>(whole);
  }
  // Checked even when neither option was given, since the configured term may be too long as well.
  // The product is taken as an int: 100 years of 365 payments make 36,500, more than a signed
  // 16-bit count can hold.
  if (rowLimit > 0 && TermPayments(loan) > rowLimit) {
    return LoanOptionFault{"--years", *TermRefusal(loan.TermYears, loan.PaymentsPerYear, rowLimit)};
  }
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  return std::nullopt;
}

void ApplyLoanOptions(const Arguments& args, Workspace& ws, int rowLimit) {
  const auto text = [&](std::string_view name) -> std::optional<std::string_view> {
    const std::string* given = args.given(name);
    return given == nullptr ? std::nullopt : std::optional<std::string_view>(*given);
  };
  const LoanOptionTexts texts{text("--amount"), text("--rate"), text("--years"),
                              text("--per-year")};
  if (std::optional<LoanOptionFault> fault =
          SetLoanOptions(texts, ws.loan, ws.arm.ArmLoanAmount, rowLimit)) {
    throw args.Fault(fault->option, fault->reason);
  }
}

int TermPayments(const FixedLoan& loan) { return loan.TermYears * loan.PaymentsPerYear; }

bool HasPayments(const FixedLoan& loan) { return TermPayments(loan) >= 1; }

void RequirePayments(const Arguments& args, const FixedLoan& loan) {
  if (!HasPayments(loan)) {
    throw args.Fault("--years", "a term of 0 years has no payments");
  }
}

void BuildPlainSchedule(Workspace& ws) {
  FixedLoan& loan = ws.loan;
  // Uses the int product of the term, not the loan's 16-bit count, and a payment of 0 when the
  // formula yields none. It must be set before the schedule is built, which takes it as an
  // argument.
  loan.RegularPayment =
      LoanPayment(loan.LoanAmount, PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear),
                  TermPayments(loan))
          .value_or(0);
  ws.tables.Last =
      BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate, kCommandLineScheduleRows);
  ApplyToCurrentLoan(ws.tables.Last, loan);
  ws.tables.ScheduleBuilt = true;
}

}  // namespace quill::cli
