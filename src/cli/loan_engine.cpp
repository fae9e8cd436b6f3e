#include "cli/loan_engine.h"

#include <cmath>

#include "calculators/loan_figures.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "platform/today.h"
#include "shell/configuration.h"

namespace quill::cli {

namespace {

constexpr double kMaxYearlyRate = 100;

// The payment at `yearlyRate` percent before it is raised to the cent: the level-payment
// formula, continuous in the rate, which the root search brackets.
double ExactPayment(const FixedLoan& loan, double yearlyRate) {
  const double i = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
  const int n = loan.PaymentCount;
  if (i <= 0) {
    return loan.LoanAmount / n;
  }
  return i / (1 - IntPower(1 + i, -n)) * loan.LoanAmount;
}

// Callers have made sure of at least one payment, so there is always a payment.
double PaymentAt(const FixedLoan& loan, double yearlyRate) {
  return LoanPayment(loan.LoanAmount, PeriodRateFor(yearlyRate, loan.PaymentsPerYear),
                     loan.PaymentCount)
      .value_or(0.0);
}

double Thousandths(double rate) { return std::round(rate * 1000) / 1000; }

}  // namespace

std::unique_ptr<Workspace> StartWorkspace(const Arguments& args,
                                          void (*beforeStart)(const Arguments&, Workspace&)) {
  auto ws = std::make_unique<Workspace>();
  const std::optional<std::string> name = args.text("--config");
  ws->config.ConfigFileName = name ? ConfigFileName(*name) : "quill.cfg";
  // Without --config a missing quill.cfg means the defaults, as for the screens; a file the
  // user named and that cannot be read would silently answer for other values.
  if (!ReadConfigurationFile(ws->config.ConfigFileName, *ws) && name) {
    throw args.Fault("--config", "cannot read the configuration file " + ws->config.ConfigFileName);
  }
  const Date today = TodayFromClock();
  ws->dates.TodayYear = today.year;
  ws->dates.TodayMonth = today.month;
  ws->dates.TodayDay = today.day;
  ws->dates.TodayWeekday = today.weekday;
  if (beforeStart != nullptr) {
    beforeStart(args, *ws);
  }
  ComputeStartValues(*ws);
  return ws;
}

void ApplyLoanOptions(const Arguments& args, Workspace& ws, bool term) {
  FixedLoan& loan = ws.loan;
  if (const std::optional<double> amount = args.amount("--amount")) {
    loan.LoanAmount = *amount;
    ws.arm.ArmLoanAmount = *amount;
  }
  if (const std::optional<double> rate = args.percent("--rate")) {
    loan.YearlyRate = *rate;
  }
  if (const std::optional<int> years = args.whole("--years", 0, kMaxTermYears)) {
    loan.TermYears = static_cast<std::int16_t>(*years);
  }
  if (const std::optional<int> perYear = args.whole("--per-year", 1, 365)) {
    loan.PaymentsPerYear = static_cast<std::int16_t>(*perYear);
  }
  const long payments = static_cast<long>(loan.TermYears) * loan.PaymentsPerYear;
  if (term && payments > kMaxScheduleRows) {
    throw args.Fault("--years", std::to_string(loan.TermYears) + " years of " +
                                    std::to_string(loan.PaymentsPerYear) +
                                    " payments are more than 1024 payments");
  }
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
}

void RequirePayments(const Arguments& args, const FixedLoan& loan) {
  if (loan.PaymentCount < 1) {
    throw args.Fault("--years", "a term of 0 years has no payments");
  }
}

void BuildPlainSchedule(Workspace& ws) {
  RecomputePayment(ws.loan);
  ws.tables.Last = BuildStandardSchedule(ws.loan, ws.loan.RegularPayment, ws.loan.YearlyRate);
  ApplyToCurrentLoan(ws.tables.Last, ws.loan);
  ws.tables.ScheduleBuilt = true;
}

std::optional<double> SolveRate(const FixedLoan& loan, double payment) {
  if (loan.PaymentCount < 1 || !(payment >= PaymentAt(loan, 0)) ||
      payment > PaymentAt(loan, kMaxYearlyRate)) {
    return std::nullopt;
  }
  // The exact payment grows with the rate: halve the bracket until it is far below the
  // thousandth of a percent the rate is shown with.
  double low = 0;
  double high = kMaxYearlyRate;
  for (int step = 0; step < 100 && high - low > 1e-9; ++step) {
    const double middle = (low + high) / 2;
    (ExactPayment(loan, middle) < payment ? low : high) = middle;
  }
  // The payment raised to the cent is a step function of the rate: prefer the shown rate
  // nearest the root whose payment is exactly the one given.
  const double nearest = Thousandths((low + high) / 2);
  for (int offset = 0; offset <= 20; ++offset) {
    for (const double candidate : {nearest - offset / 1000.0, nearest + offset / 1000.0}) {
      if (candidate >= 0 && candidate <= kMaxYearlyRate &&
          PaymentAt(loan, Thousandths(candidate)) == payment) {
        return Thousandths(candidate);
      }
    }
  }
  return nearest;
}

}  // namespace quill::cli
