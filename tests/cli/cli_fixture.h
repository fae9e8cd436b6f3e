// Running subcommands in-process and the matching screens on the headless console, for tests
// that hold the two against each other.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "screen/format.h"
#include "support/session.h"

namespace quill {

// A loan that the payment window's fields can hold.
struct LoanCase {
  double amount = 95000;
  double rate = 10.5;
  int years = 30;
  int perYear = 12;
};

inline std::string Money(double value) { return FormatFixed(value, 0, 2); }
inline std::string Rate3(double value) { return FormatFixed(value, 0, 3); }

// Amounts to the cent up to 9,999,999.99, rates to 0.001 below 40 %, terms that fit 1024
// payments; every fifth loan pays other than monthly.
inline LoanCase RandomLoan(std::mt19937& rng) {
  constexpr int kPerYear[] = {1, 2, 4, 6, 24, 26, 52};
  LoanCase loan;
  const int magnitude = std::uniform_int_distribution<int>(2, 6)(rng);
  loan.amount =
      std::uniform_int_distribution<long>(100, 999999)(rng) / 100.0 * std::pow(10.0, magnitude - 2);
  loan.amount = std::round(std::min(loan.amount, 9999999.99) * 100) / 100;
  loan.rate = std::uniform_int_distribution<int>(0, 40000)(rng) / 1000.0;
  loan.perYear = std::uniform_int_distribution<int>(0, 4)(rng) == 0
                     ? kPerYear[std::uniform_int_distribution<int>(0, 6)(rng)]
                     : 12;
  loan.years = std::uniform_int_distribution<int>(1, std::min(85, 1024 / loan.perYear))(rng);
  return loan;
}

// The example configuration, which holds the built-in defaults: a named file is read or refused,
// so the tests name this one rather than a missing one.
inline const std::string kDefaultsConfig =
    (std::filesystem::path(__FILE__).parent_path() / "../../examples/quill.cfg").string();

// `command` with its options, and the defaults' configuration file: every command starts from
// the built-in defaults, as a session does.
inline std::vector<std::string>
CommandArgs(const std::string& command,
            const std::vector<std::pair<std::string, std::string>>& options) {
  std::vector<std::string> args = {command};
  for (const auto& [name, value] : options) {
    args.push_back(name);
    args.push_back(value);
  }
  args.insert(args.end(), {"--config", kDefaultsConfig});
  return args;
}

inline std::vector<std::string> LoanArgs(const std::string& command, const LoanCase& loan) {
  return CommandArgs(command, {{"--amount", Money(loan.amount)},
                               {"--rate", Rate3(loan.rate)},
                               {"--years", std::to_string(loan.years)},
                               {"--per-year", std::to_string(loan.perYear)}});
}

inline std::vector<std::string> With(std::vector<std::string> args,
                                     const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The session's date, 5 March 1992, for the command line's printouts too.
inline void FixTheDate() { setenv("SOURCE_DATE_EPOCH", "699796800", 1); }

// A value typed into a field of `width` cells and confirmed: a value that fills the field
// ends the edit by itself.
inline std::string Typed(const std::string& value, std::size_t width) {
  return value + (value.size() >= width ? "" : "\r");
}

// The amount, rate and term typed into the payment window (its first three fields).
inline std::string TypedLoan(const LoanCase& loan) {
  return Typed(Money(loan.amount), 10) + Typed(Rate3(loan.rate), 6) +
         Typed(std::to_string(loan.years), 3);
}

inline std::unique_ptr<SessionRun> RunScreens(const std::string& keys, int perYear) {
  auto run = PrepareSession(keys);
  run->ws.loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
  RunPrepared(*run);
  return run;
}

// Whether the schedule in the session's table has no rows for a loan still owed: its payment
// never pays the loan off, which the command line answers with exit 1.
inline bool NeverPaidOff(const SessionRun& run) { return run.ws.tables.Last.NeverPaysOff(); }

// Whether the schedule in the session's table stops at the screens' 1024 rows with money still
// owed: the command line's schedule goes on past them.
inline bool CutAtRowLimit(const SessionRun& run) {
  const Schedule& s = run.ws.tables.Last;
  return s.AtRowLimit() && s.BalanceLeft() >= 0.005;
}

// The CSV lines the schedule in the session's table gives: rows 1 to the table's ScheduleRows,
// and for an adjustable-rate schedule the rate of each payment's year (12 payments a year).
inline std::string ScheduleCsvOf(const SessionRun& run) {
  const Schedule& s = run.ws.tables.Last;
  std::string csv = std::string("payment_number,payment,interest,principal,interest_to_date,") +
                    (s.IsArm() ? "balance,rate\n" : "balance\n");
  for (int n = 1; n <= s.size(); ++n) {
    const ScheduleRow& row = s[n];
    csv += std::to_string(n) + "," + Money(row.Payment) + "," + Money(row.Interest) + "," +
           Money(row.Principal) + "," + Money(row.InterestToDate) + "," + Money(row.Balance);
    if (s.IsArm()) {
      csv += "," + Rate3(s.ArmYear(std::min((n - 1) / 12 + 1, s.ArmYears())).Rate);
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace quill
