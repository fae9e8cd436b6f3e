// The schedule's modifications and the tax-year schedule on the command line against the
// screens that build them, for random loans: the same CSV rows and the same printed bytes.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "loanmath/taxyear.h"

namespace quill {
namespace {

using cli::RunSubcommand;

constexpr int kLoans = 150;

struct Pair {
  Pair(std::string k, std::vector<std::string> a, std::vector<std::string> extra = {})
      : keys(std::move(k)), args(std::move(a)), csvHeader(std::move(extra)) {}
  std::string keys;                    // from the main menu, ending with the printout
  std::vector<std::string> args;       // the same on the command line, after the loan's
  std::vector<std::string> csvHeader;  // the CSV's columns after the schedule's
};

void ExpectSameAsScreen(const LoanCase& loan, const Pair& pair,
                        void (*prepare)(SessionRun&) = nullptr) {
  auto run = PrepareSession(pair.keys);
  run->ws.loan.PaymentsPerYear = static_cast<std::int16_t>(loan.perYear);
  if (prepare != nullptr) {
    prepare(*run);
  }
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  ASSERT_FALSE(run->printer.bytes().empty()) << run->console.Dump();
  const std::vector<std::string> args =
      With(LoanArgs(pair.args.front(), loan), {pair.args.begin() + 1, pair.args.end()});
  const cli::CommandResult text = RunSubcommand(With(args, {"--format", "printer"}));
  if (NeverPaidOff(*run)) {
    ASSERT_EQ(text.code, 1) << text.err;
    return;
  }
  if (CutAtRowLimit(*run)) {
    // The command line's schedule runs on past the screens' 1024 rows.
    ASSERT_EQ(text.code, 0) << text.err;
    return;
  }
  ASSERT_EQ(text.code, 0) << text.err;
  ASSERT_EQ(text.out, run->printer.bytes());
  const cli::CommandResult csv = RunSubcommand(With(args, {"--format", "csv"}));
  ASSERT_EQ(csv.code, 0) << csv.err;
  const std::string rows = ScheduleCsvOf(*run);
  if (pair.csvHeader.empty()) {
    ASSERT_EQ(csv.out, rows);
  } else {
    // The first columns are the schedule's; the extra ones are checked by their own tests.
    ASSERT_EQ(csv.out.substr(0, csv.out.find('\n')),
              rows.substr(0, rows.find('\n')) + "," + pair.csvHeader[0] + "," + pair.csvHeader[1]);
  }
}

std::string Trace(int i, const LoanCase& loan) {
  return "loan " + std::to_string(i) + ": " + Money(loan.amount) + " at " + Rate3(loan.rate) +
         " % for " + std::to_string(loan.years) + " x " + std::to_string(loan.perYear);
}

TEST(ModificationsAgainstScreens, AcceleratedIncreasedModifiedAndSavingsOfRandomLoans) {
  FixTheDate();
  std::mt19937 rng(31);
  for (int i = 0; i < kLoans; ++i) {
    const LoanCase loan = RandomLoan(rng);
    SCOPED_TRACE(Trace(i, loan));
    const std::string start = TypedLoan(loan) + "{Esc}";
    // The limits of the modifications are those of the plain schedule as built (at a high rate
    // the payment raised to the cent pays the loan off before the end of the term).
    auto plain = RunScreens(OpenItem(8) + start, loan.perYear);
    const double payment = plain->ws.loan.RegularPayment;
    const int count = plain->ws.tables.Last.size();
    const int termYears = count / loan.perYear;
    if (termYears >= 2) {
      const std::string years =
          std::to_string(std::uniform_int_distribution<int>(1, std::min(termYears - 1, 99))(rng));
      SCOPED_TRACE("accelerated " + years);
      ExpectSameAsScreen(loan, {OpenItem(12) + start + Typed(years, 2) + "{F1}\r",
                                {"schedule", "--accelerate", years}});
    }
    if (count >= 2) {
      // An increase of a few percent over a range of the schedule.
      const std::string increased = Money(payment + 0.01 + payment * 0.05);
      const int from = std::uniform_int_distribution<int>(1, count - 1)(rng);
      const int to = std::uniform_int_distribution<int>(from, count)(rng);
      SCOPED_TRACE("increased " + increased + " from " + std::to_string(from) + " to " +
                   std::to_string(to));
      if (increased.size() <= 9) {
        ExpectSameAsScreen(loan,
                           {OpenItem(15) + start + Typed(increased, 9) +
                                Typed(std::to_string(from), 4) + std::to_string(to) + "{Esc}{F1}\r",
                            {"schedule", "--increase", increased, "--from", std::to_string(from),
                             "--to", std::to_string(to)}});
      }
    }
    if (count >= 13) {
      const std::string raised = Money(payment * 3 + 1);
      if (raised.size() < 9) {
        SCOPED_TRACE("payment 13 raised to " + raised);
        ExpectSameAsScreen(loan, {OpenItem(13) + start + "{PgDn}" + raised + "{F1}\r",
                                  {"schedule", "--set", "13=" + raised}});
      }
    }
    const std::string deposit = Money(std::uniform_int_distribution<int>(0, 50000)(rng) / 100.0);
    const std::string savingsRate =
        Rate3(std::uniform_int_distribution<int>(0, 15000)(rng) / 1000.0);
    SCOPED_TRACE("savings " + deposit + " at " + savingsRate);
    ExpectSameAsScreen(loan,
                       {OpenItem(16) + start + Typed(deposit, 9) + savingsRate + "{Esc}{F1}\r",
                        {"schedule", "--savings", deposit + "," + savingsRate},
                        {"to_savings", "savings_balance"}});
  }
}

TEST(ModificationsAgainstScreens, BiweeklyOfRandomMonthlyLoans) {
  FixTheDate();
  std::mt19937 rng(14);
  for (int i = 0; i < kLoans; ++i) {
    LoanCase loan = RandomLoan(rng);
    loan.perYear = 12;
    SCOPED_TRACE(Trace(i, loan));
    ExpectSameAsScreen(
        loan, {OpenItem(14) + TypedLoan(loan) + "{Esc}{F1}\r", {"schedule", "--biweekly"}});
  }
}

TEST(ModificationsAgainstScreens, AdjustableRateOfRandomLoans) {
  FixTheDate();
  std::mt19937 rng(10);
  for (int i = 0; i < kLoans; ++i) {
    LoanCase loan = RandomLoan(rng);
    loan.perYear = 12;
    const double initial = std::uniform_int_distribution<int>(0, 20000)(rng) / 1000.0;
    const double rise = std::uniform_int_distribution<int>(0, 3000)(rng) / 1000.0;
    const double cap = initial + std::uniform_int_distribution<int>(0, 10000)(rng) / 1000.0;
    SCOPED_TRACE(Trace(i, loan) + " arm " + Rate3(initial) + "," + Rate3(rise) + "," + Rate3(cap));
    static LoanCase current;
    static double arm[3];
    current = loan;
    arm[0] = initial;
    arm[1] = rise;
    arm[2] = cap;
    ExpectSameAsScreen(
        loan,
        {OpenItem(10) + "{F1}\r",
         {"schedule", "--arm", Rate3(initial) + "," + Rate3(rise) + "," + Rate3(cap)}},
        [](SessionRun& run) {
          // The start values derive the loan from the price: a price without a down payment.
          run.ws.closing.PurchasePrice = current.amount;
          run.ws.closing.DownPaymentFraction = 0;
          run.ws.loan.TermYears = static_cast<std::int16_t>(current.years);
          run.ws.loan.YearlyRate = current.rate;
          run.ws.arm.ArmInitialRate = arm[0];
          run.ws.arm.ArmMaxIncrease = arm[1];
          run.ws.arm.ArmRateCap = arm[2];
        });
  }
}

TEST(ModificationsAgainstScreens, TaxYearOfRandomLoansAndDates) {
  FixTheDate();
  std::mt19937 rng(11);
  for (int i = 0; i < kLoans; ++i) {
    const LoanCase loan = RandomLoan(rng);
    const int month = std::uniform_int_distribution<int>(1, 12)(rng);
    const int drawnDay = std::uniform_int_distribution<int>(1, 30)(rng);
    const int year = std::uniform_int_distribution<int>(1901, 2100)(rng);
    // The window takes February 29 and 30 in any year; the command line only a day that exists.
    const int day = std::min(drawnDay, CalendarDaysInMonth(month, year));
    const std::string mm = FormatZeroPadded(month, 2), dd = FormatZeroPadded(day, 2);
    SCOPED_TRACE(Trace(i, loan) + " first payment " + mm + "/" + dd + "/" + std::to_string(year));
    // The schedule screen builds the loan's schedule; the tax-year screen reuses it.
    ExpectSameAsScreen(loan,
                       {OpenItem(8) + TypedLoan(loan) + "{Esc}{Esc}{Down}{Down}{Down}\r" + mm + dd +
                            std::to_string(year) + "{Esc}{F1}\r",
                        {"tax-year", "--first-payment", std::to_string(year) + "-" + mm + "-" + dd},
                        {"date", "tax_year"}});
  }
}

}  // namespace
}  // namespace quill
