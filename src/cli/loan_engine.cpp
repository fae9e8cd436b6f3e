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

const Workspace& ConfigurationTexts::Started(const std::string& fileName, const Date& today) {
  Configured& configured = files_.at(fileName);
  const Date& on = configured.startedOn;
  if (configured.started == nullptr || on.year != today.year || on.month != today.month ||
      on.day != today.day) {
    configured.started = std::make_unique<Workspace>(*configured.ws);
    StartValues(*configured.started, today);
    configured.startedOn = today;
  }
  return *configured.started;
}

Date ConfigurationTexts::Today() {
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
    auto ws = std::make_unique<Workspace>(*configured.ws);
    beforeStart(args, *ws);
    StartValues(*ws, today);
    return ws;
  }
  auto ws = std::make_unique<Workspace>();
  ws->config.ConfigFileName = fileName;
  if (!ReadConfigurationFile(fileName, *ws) && name) {
    refuseUnread(ws->config.ConfigFileName);
  }
  if (beforeStart != nullptr) {
    beforeStart(args, *ws);
  }
  StartValues(*ws, TodayFromClock());
  return ws;
}

void ApplyLoanOptions(const Arguments& args, Workspace& ws, int rowLimit) {
  FixedLoan& loan = ws.loan;
  if (const std::optional<double> amount = args.amount("--amount")) {
    loan.LoanAmount = *amount;
    ws.arm.ArmLoanAmount = *amount;
  }
  if (const std::optional<double> rate = args.percent("--rate")) {
    loan.YearlyRate = *rate;
  }
  if (const std::optional<int> years = args.whole("--years", 0, kMaxCommandLineYears)) {
    loan.TermYears = static_cast<std::int16_t>(*years);
  }
  if (const std::optional<int> perYear = args.whole("--per-year", 1, 365)) {
    loan.PaymentsPerYear = static_cast<std::int16_t>(*perYear);
  }
  if (rowLimit > 0 && TermPayments(loan) > rowLimit) {
    throw args.Fault("--years", *TermRefusal(loan.TermYears, loan.PaymentsPerYear, rowLimit));
  }
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
}

int TermPayments(const FixedLoan& loan) { return loan.TermYears * loan.PaymentsPerYear; }

void RequirePayments(const Arguments& args, const FixedLoan& loan) {
  if (TermPayments(loan) < 1) {
    throw args.Fault("--years", "a term of 0 years has no payments");
  }
}

void BuildPlainSchedule(Workspace& ws) {
  FixedLoan& loan = ws.loan;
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
