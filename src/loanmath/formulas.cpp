#include "loanmath/formulas.h"

#include <cmath>
#include <cstdint>

#include "platform/rounding.h"

namespace quill {

namespace {

// The program's counts are 16-bit: keep the low 16 bits of a product or difference as a
// signed value. Unsigned arithmetic makes the wrap well defined for every int argument.
std::int16_t Low16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

// Added before rounding to the nearest cent so that a payment is raised to the next cent
// whenever the exact annuity exceeds a whole number of cents by 0.000000001 or more.
constexpr double kRaiseToNextCent = 0.004999999;

}  // namespace

double IntPower(double x, int n) {
  double result = 1.0;
  double base = x;
  std::int64_t k = n < 0 ? -static_cast<std::int64_t>(n) : n;
  while (k > 0) {
    while (k % 2 == 0) {
      k /= 2;
      base = base * base;
    }
    k -= 1;
    result = result * base;
  }
  if (n < 0) {
    result = 1.0 / result;
  }
  return result;
}

double RoundCents(double x) {
  if (!std::isfinite(x)) {
    return 0.0;
  }
  const double hundredths = x * 100.0;
  if (!std::isfinite(hundredths)) {
    // Only amounts near the top of the double range overflow here; they are whole numbers
    // already, so they are whole cents as they stand.
    return x;
  }
  // Every double of magnitude 2^53 or more is a whole number, so rounding changes nothing
  // there; below 2^62 the rounding goes through a 64-bit integer, halves away from zero.
  constexpr double kWholeAlready = 4611686018427387904.0;  // 2^62
  double whole = hundredths;
  if (std::fabs(hundredths) < kWholeAlready) {
    whole = static_cast<double>(RoundToWhole(hundredths));
  }
  return whole / 100.0;
}

std::int16_t PaymentCountFor(int years, int perYear) {
  return Low16(static_cast<std::int64_t>(years) * perYear);
}

double PeriodRateFor(double yearlyPercent, int perYear) {
  // Formed in full: a 16-bit product would turn 328 or more payments a year (which the
  // configuration allows, up to 365) into a negative rate.
  const std::int64_t divisor = static_cast<std::int64_t>(perYear) * 100;
  if (divisor == 0) {
    // No payment periods: no rate per period (the straight-line branches take over) instead
    // of an infinite or undefined one.
    return 0.0;
  }
  return yearlyPercent / static_cast<double>(divisor);
}

std::optional<double> LoanPayment(double principal, double periodRate, int count) {
  if (count < 1) {
    return std::nullopt;
  }
  return PaymentOf(LevelPaymentFactorFor(periodRate, count), principal);
}

LevelPaymentFactor LevelPaymentFactorFor(double periodRate, int count) {
  LevelPaymentFactor factor;
  factor.count = static_cast<double>(count);
  factor.noInterest = periodRate <= 0.0;
  if (!factor.noInterest) {
    factor.perPrincipal = periodRate / (1.0 - IntPower(1.0 + periodRate, -count));
  }
  return factor;
}

double PaymentOf(const LevelPaymentFactor& factor, double principal) {
  const double raw = factor.noInterest ? principal / factor.count : factor.perPrincipal * principal;
  return RoundCents(raw + kRaiseToNextCent);
}

double LoanAmountFor(double payment, double periodRate, int count) {
  double raw = 0.0;
  if (periodRate <= 0.0) {
    raw = static_cast<double>(count) * payment;
  } else {
    raw = ((1.0 - IntPower(1.0 + periodRate, -count)) / periodRate) * payment;
  }
  return RoundCents(raw);
}

std::optional<double> BalanceAfter(double payment, double periodRate, int k, int count) {
  const std::int16_t d = Low16(static_cast<std::int64_t>(k) - count);
  if (d >= 0) {
    return std::nullopt;
  }
  double raw = 0.0;
  if (periodRate <= 0.0) {
    const std::int16_t remaining = Low16(static_cast<std::int64_t>(count) - k);
    raw = static_cast<double>(remaining) * payment;
  } else {
    raw = ((1.0 - IntPower(1.0 + periodRate, d)) / periodRate) * payment;
  }
  return RoundCents(raw);
}

}  // namespace quill
