// The command line against the screens it stands for, over many random loans: the same rows,
// totals and printed bytes as the schedule screen, the same values as the calculator windows,
// and rates that give back the payment they were solved from.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "loanmath/formulas.h"

namespace quill {
namespace {

using cli::RunSubcommand;

// Each test draws this many loans from its own fixed seed, so the loan number in a failure's trace
// leads back to the same loan on the next run.
constexpr int kLoans = 1000;

// Item 8 with the loan typed into its payment window, then F1 and a key to print.
std::unique_ptr<SessionRun> PrintedSchedule(const LoanCase& loan) {
  return RunScreens(OpenItem(8) + TypedLoan(loan) + "{Esc}{F1}\r", loan.perYear);
}

TEST(CommandLineAgainstScreens, ScheduleCsvTextAndBalanceOfRandomLoans) {
  FixTheDate();
  std::mt19937 rng(20261224);
  for (int i = 0; i < kLoans; ++i) {
    const LoanCase loan = RandomLoan(rng);
    SCOPED_TRACE(::testing::Message()
                 << "loan " << i << ": " << Money(loan.amount) << " at " << Rate3(loan.rate)
                 << " % for " << loan.years << " x " << loan.perYear);
    auto screen = PrintedSchedule(loan);
    ASSERT_TRUE(screen->exhausted);
    ASSERT_FALSE(screen->printer.bytes().empty());

    const cli::CommandResult text =
        RunSubcommand(With(LoanArgs("schedule", loan), {"--format", "printer"}));
    if (NeverPaidOff(*screen)) {
      ASSERT_EQ(text.code, 1) << text.err;
      ASSERT_EQ(text.err.rfind("quill schedule: the payment of ", 0), 0u) << text.err;
      continue;
    }
    ASSERT_EQ(text.code, 0) << text.err;
    ASSERT_EQ(text.out, screen->printer.bytes());

    const cli::CommandResult csv =
        RunSubcommand(With(LoanArgs("schedule", loan), {"--format", "csv"}));
    ASSERT_EQ(csv.code, 0) << csv.err;
    ASSERT_EQ(csv.out, ScheduleCsvOf(*screen));

    const cli::CommandResult json =
        RunSubcommand(With(LoanArgs("schedule", loan), {"--format", "json"}));
    const Schedule& t = screen->ws.tables.Last;
    const std::string totals = "\"totals\": {\"payments\": " + std::to_string(t.size()) +
                               ", \"total_interest\": " + Money(t.TotalInterest()) +
                               ", \"total_paid\": " + Money(t.TotalPaid()) + "}}\n";
    ASSERT_TRUE(json.out.ends_with(totals)) << json.out.substr(json.out.size() - 120);

    // A payment within the term (a schedule that never pays off runs on to row 1024).
    const int rows = std::min<int>(t.size(), loan.years * loan.perYear);
    if (rows > 0) {
      const int k = std::uniform_int_distribution<int>(1, rows)(rng);
      const cli::CommandResult balance =
          RunSubcommand(With(LoanArgs("balance", loan), {"--after", std::to_string(k)}));
      ASSERT_EQ(balance.out, Money(t[k].Balance) + "\n") << balance.err;
    }
  }
}

TEST(CommandLineAgainstScreens, PaymentAmountAndCountEqualTheWindows) {
  std::mt19937 rng(1992);
  for (int i = 0; i < kLoans; ++i) {
    const LoanCase loan = RandomLoan(rng);
    SCOPED_TRACE(::testing::Message()
                 << "loan " << i << ": " << Money(loan.amount) << " at " << Rate3(loan.rate)
                 << " % for " << loan.years << " x " << loan.perYear);
    auto payment = RunScreens(OpenItem(4) + TypedLoan(loan) + "{Esc}", loan.perYear);
    const double regular = payment->ws.loan.RegularPayment;
    ASSERT_EQ(RunSubcommand(LoanArgs("payment", loan)).out, Money(regular) + "\n");

    // The loan-amount window: rate, term and payment.
    auto amount =
        RunScreens(OpenItem(7) + Typed(Rate3(loan.rate), 6) + Typed(std::to_string(loan.years), 3) +
                       Typed(Money(regular), 10) + "{Esc}",
                   loan.perYear);
    const std::vector<std::string> amountArgs =
        CommandArgs("amount", {{"--payment", Money(regular)},
                               {"--rate", Rate3(loan.rate)},
                               {"--years", std::to_string(loan.years)},
                               {"--per-year", std::to_string(loan.perYear)}});
    ASSERT_EQ(RunSubcommand(amountArgs).out, Money(amount->ws.loan.LoanAmount) + "\n");

    // The number-of-payments window: amount, rate and payment.
    auto count = RunScreens(OpenItem(5) + Typed(Money(loan.amount), 10) +
                                Typed(Rate3(loan.rate), 6) + Typed(Money(regular), 10) + "{Esc}",
                            loan.perYear);
    const std::vector<std::string> countArgs =
        CommandArgs("count", {{"--amount", Money(loan.amount)},
                              {"--payment", Money(regular)},
                              {"--rate", Rate3(loan.rate)},
                              {"--per-year", std::to_string(loan.perYear)}});
    const cli::CommandResult counted = RunSubcommand(countArgs);
    // The window's count, or no count where the window rang for none (it keeps the count
    // it had then).
    if (counted.code == 0) {
      ASSERT_EQ(counted.out, std::to_string(count->ws.loan.PaymentCount) + "\n") << counted.err;
    } else {
      ASSERT_EQ(counted.code, 1);
      ASSERT_GT(count->bells(), 0);  // the window rings: no count
    }
  }
}

TEST(CommandLineAgainstScreens, RateGivesBackThePaymentItWasSolvedFrom) {
  std::mt19937 rng(7);
  for (int i = 0; i < kLoans; ++i) {
    const LoanCase loan = RandomLoan(rng);
    // The payment comes straight from the formula, with no screen involved. The command sees it
    // only to the cent.
    const double payment =
        LoanPayment(loan.amount, PeriodRateFor(loan.rate, loan.perYear), loan.years * loan.perYear)
            .value();
    SCOPED_TRACE(::testing::Message() << "loan " << i << ": " << Money(loan.amount) << " at "
                                      << Rate3(loan.rate) << " % for " << loan.years << " x "
                                      << loan.perYear << ", payment " << Money(payment));
    const cli::CommandResult solved =
        RunSubcommand(CommandArgs("rate", {{"--amount", Money(loan.amount)},
                                           {"--payment", Money(payment)},
                                           {"--years", std::to_string(loan.years)},
                                           {"--per-year", std::to_string(loan.perYear)}}));
    ASSERT_EQ(solved.code, 0) << solved.err;
    const double rate = std::stod(solved.out);
    // Payments are compared, not rates: the cents of a payment fit a small range of rates, so the
    // solved rate may differ from the drawn one and still be right. A mismatch is recorded and the
    // loop goes on to the next loan.
    EXPECT_EQ(
        Money(LoanPayment(loan.amount, PeriodRateFor(rate, loan.perYear), loan.years * loan.perYear)
                  .value()),
        Money(payment));
  }
}

}  // namespace
}  // namespace quill
