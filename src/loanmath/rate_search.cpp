#include "loanmath/rate_search.h"

#include <cmath>

#include "loanmath/formulas.h"
#include "platform/rounding.h"

namespace quill {

namespace {

struct Loan {
  double principal;
  int perYear;
  int count;
};

// The payment at `yearlyRate` percent before it is raised to the cent: the level-payment
// formula, continuous in the rate, which the search brackets.
double ExactPayment(const Loan& loan, double yearlyRate) {
  const double i = PeriodRateFor(yearlyRate, loan.perYear);
  if (i <= 0) {
    return loan.principal / loan.count;
  }
  return i / (1 - IntPower(1 + i, -loan.count)) * loan.principal;
}

// The payment raised to the cent; the count is at least one, so there is always one.
double PaymentAt(const Loan& loan, double yearlyRate) {
  return LoanPayment(loan.principal, PeriodRateFor(yearlyRate, loan.perYear), loan.count)
      .value_or(0.0);
}

double Thousandths(double rate) { return RoundHalfAway(rate * 1000) / 1000; }

}  // namespace

std::optional<double> RateForPayment(double principal, double payment, int perYear, int count,
                                     double highestRate) {
  const Loan loan{principal, perYear, count};
  if (count < 1 || !(payment >= PaymentAt(loan, 0)) || payment > PaymentAt(loan, highestRate)) {
    return std::nullopt;
  }
  // The exact payment grows with the rate: halve the bracket until it is far below the
  // thousandth of a percent the rate is shown with.
  double low = 0;
  double high = highestRate;
  for (int step = 0; step < 100 && high - low > 1e-9; ++step) {
    const double middle = (low + high) / 2;
    (ExactPayment(loan, middle) < payment ? low : high) = middle;
  }
  // The payment raised to the cent is a step function of the rate: prefer the shown rate
  // nearest the root whose payment is exactly the one given.
  const double nearest = Thousandths((low + high) / 2);
  for (int offset = 0; offset <= 20; ++offset) {
    for (const double candidate : {nearest - offset / 1000.0, nearest + offset / 1000.0}) {
      if (candidate >= 0 && candidate <= highestRate &&
          PaymentAt(loan, Thousandths(candidate)) == payment) {
        return Thousandths(candidate);
      }
    }
  }
  return nearest;
}

}  // namespace quill
