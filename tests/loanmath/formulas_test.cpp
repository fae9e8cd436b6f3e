#include "loanmath/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace quill {
namespace {

constexpr double kMonthly10_5 = 10.5 / 1200;

struct PaymentCase {
  double principal;
  double rate;
  int count;
  double expected;
};

TEST(LoanPaymentTest, RaisesTheAnnuityToTheNextCent) {
  const PaymentCase cases[] = {
      {100000, kMonthly10_5, 360, 914.74},  // loan formulas: exact annuity 914.7393
      {100000, 9.0 / 1200, 360, 804.63},    // loan formulas: 804.6226 is raised, not rounded
      {100000, 0, 300, 333.34},             // loan formulas: straight line, 333.333... raised
      {95000, kMonthly10_5, 360, 869.01},   // payment window, default loan (869.0023)
      {95000, 9.5 / 1200, 360, 798.82},     // loan comparison, loan 2 at 9.5 %
      {95000, 7.0 / 1200, 360, 632.04},     // adjustable-rate window, first year at 7 %
      {95000, 9.0 / 1200, 360, 764.40},     // adjustable-rate window, second year at 9 %
      {95000, 13.0 / 1200, 360, 1050.89},   // adjustable-rate window, cap at 13 %
      {1000, -1.0 / 1200, 4, 250.00},       // a negative rate takes the straight line, exact
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.principal << " at " << c.rate << " over " << c.count);
    const std::optional<double> payment = LoanPayment(c.principal, c.rate, c.count);
    ASSERT_TRUE(payment);
    EXPECT_DOUBLE_EQ(*payment, c.expected);
  }
}

TEST(LoanPaymentTest, ACountBelowOneHasNoPayment) {
  for (int count : {0, -1, -360}) {
    SCOPED_TRACE(count);
    for (double rate : {kMonthly10_5, 0.0}) {
      EXPECT_EQ(LoanPayment(95000, rate, count), std::nullopt);
    }
  }
}

TEST(LoanAmountForTest, GivesThePrincipalWithoutRaising) {
  const PaymentCase cases[] = {
      // {payment, rate, count, principal}
      {914.74, kMonthly10_5, 360, 100000.08},  // loan formulas: the raised payment shows
      {869.01, kMonthly10_5, 360, 95000.84},   // loan-amount window, default loan
      {867.50, kMonthly10_5, 360, 94835.76},   // qualifying window, largest fixed-rate loan
      {867.50, 7.0 / 1200, 360, 130391.82},    // qualifying window, largest adjustable loan
      {869.01, 7.0 / 1200, 360, 130618.78},    // qualifying window, leaving with 869.01
      {867.50, kMonthly10_5, 0, 0.00},         // qualifying window, a term below one year
      {333.34, 0, 300, 100002.00},             // straight line: count times payment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.principal << " at " << c.rate << " over " << c.count);
    EXPECT_DOUBLE_EQ(LoanAmountFor(c.principal, c.rate, c.count), c.expected);
  }
}

struct BalanceCase {
  double payment;
  double rate;
  int k;
  int count;
  double expected;
  bool refused;
};

TEST(BalanceAfterTest, PresentValueOfThePaymentsStillToCome) {
  const BalanceCase cases[] = {
      {914.74, kMonthly10_5, 12, 360, 99499.57, false},   // loan formulas, 100000 loan
      {914.74, kMonthly10_5, 359, 360, 906.81, false},    // loan formulas, last but one
      {914.74, kMonthly10_5, 360, 360, 0, true},          // loan formulas: after the last
      {869.01, kMonthly10_5, 12, 360, 94525.36, false},   // balance window, default loan
      {869.01, kMonthly10_5, 359, 360, 861.47, false},    // balance window, K = 359
      {869.01, kMonthly10_5, 180, 360, 78615.06, false},  // balance window, K = 180
      {869.01, kMonthly10_5, 0, 360, 95000.84, false},    // balance window, K = 0
      {869.01, kMonthly10_5, 12, 12, 0, true},            // balance window, loan of 12 payments
      {869.01, kMonthly10_5, 400, 360, 0, true},          // K beyond the count
      {100, 0, 2, 5, 300, false},                         // straight line: three payments left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.payment << " k " << c.k << " of " << c.count);
    const std::optional<double> balance = BalanceAfter(c.payment, c.rate, c.k, c.count);
    EXPECT_EQ(!balance, c.refused);
    EXPECT_DOUBLE_EQ(balance.value_or(0), c.expected);
  }
}

TEST(BalanceAfterTest, TheDifferenceKMinusCountIsSixteenBits) {
  // 20000 - (-20000) = 40000 wraps to -25536: not refused, the balance of the wrapped count.
  EXPECT_EQ(BalanceAfter(1, 0, 20000, -20000), 25536);
  // -30000 - 10000 = -40000 wraps to 25536: refused.
  EXPECT_EQ(BalanceAfter(1, 0, -30000, 10000), std::nullopt);
}

// Amounts chosen to sit on a rounding boundary, where the order of evaluation decides the cent:
// power by repeated squaring, subtraction from 1, division, then multiplication (a division by
// the subtraction last, or a library power, gives the cent in brackets).
TEST(EvaluationOrderTest, DecidesTheCentOnARoundingBoundary) {
  EXPECT_EQ(LoanPayment(32798.41609595059, kMonthly10_5, 360), 300.03);          // (300.02)
  EXPECT_EQ(LoanPayment(31392.177647079159, 8.0 / 1200, 180), 300.01);           // (300.00)
  EXPECT_EQ(LoanPayment(54660.382800991334, kMonthly10_5, 360), 500.00);         // (500.01 by pow)
  EXPECT_EQ(LoanAmountFor(91.474158134130633, kMonthly10_5, 360), 10000.02);     // (10000.03)
  EXPECT_EQ(BalanceAfter(91.934476538288109, kMonthly10_5, 12, 360), 10000.05);  // (.04)
}

TEST(IntPowerTest, RepeatedSquaring) {
  for (double x : {0.0, -3.0, 1.00875, 1e300}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(IntPower(x, 0), 1.0);  // loan formulas: x^0 = 1 for every x
  }
  EXPECT_EQ(IntPower(2, -3), 0.125);  // loan formulas
  EXPECT_EQ(IntPower(2, 10), 1024.0);
  EXPECT_EQ(IntPower(-2, 3), -8.0);
  EXPECT_EQ(IntPower(1.5, 2), 2.25);
  EXPECT_EQ(IntPower(10, -2), 1.0 / 100.0);
}

TEST(IntPowerTest, MultipliesInTheOrderOfRepeatedSquaring) {
  // 1.00875^360 by squaring: the squares are formed one after the other, and the result takes
  // base^8, base^32, base^64 and base^256 in that order. Other orders differ in the last bits.
  double base = 1.00875;
  double squares[9];
  squares[0] = base;
  for (int i = 1; i < 9; ++i) {
    squares[i] = squares[i - 1] * squares[i - 1];
  }
  // 360 = 256 + 64 + 32 + 8: the factors join the result from the smallest square up.
  const double expected = ((1.0 * squares[3]) * squares[5] * squares[6]) * squares[8];
  EXPECT_EQ(IntPower(base, 360), expected);
  EXPECT_EQ(IntPower(base, -360), 1.0 / expected);
}

TEST(RoundCentsTest, HalvesAwayFromZero) {
  const double cases[][2] = {
      {2.125, 2.13},     // loan formulas: 212.5 rounds up
      {-2.125, -2.13},   // loan formulas: -212.5 rounds down
      {831.25, 831.25},  // 95000 * 0.00875, the default loan's first interest
      {830.91996, 830.92},
      {0.004, 0.0},
      {-0.004, 0.0},
      {21474836.48, 21474836.48},  // beyond a 32-bit count of cents
      {123456789012.35, 123456789012.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(RoundCents(c[0]), c[1]);
  }
  EXPECT_FALSE(std::signbit(RoundCents(-0.004)));  // never a negative zero
}

TEST(RoundCentsTest, ExactForEveryAmountADoubleHoldsToTheCent) {
  // Cent amounts spread over every magnitude up to 2^53 cents: each comes back unchanged.
  std::uint64_t cents = 1;
  while (cents < (std::uint64_t{1} << 53)) {
    for (std::uint64_t c : {cents, cents + 1, cents * 3 + 7}) {
      if (c >= (std::uint64_t{1} << 53)) {
        continue;
      }
      const double amount = static_cast<double>(c) / 100.0;
      ASSERT_EQ(RoundCents(amount), amount) << c << " cents";
      ASSERT_EQ(RoundCents(-amount), -amount) << -static_cast<std::int64_t>(c) << " cents";
    }
    cents = cents * 7 / 5 + 1;
  }
}

TEST(RoundCentsTest, HugeAndNonFiniteValues) {
  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(RoundCents(big), big);  // already a whole number; x * 100 overflows
  EXPECT_EQ(RoundCents(1e300), 1e300 * 100.0 / 100.0);
  EXPECT_EQ(RoundCents(std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(RoundCents(-std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(RoundCents(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(PaymentCountForTest, SixteenBitProduct) {
  EXPECT_EQ(PaymentCountFor(30, 12), 360);   // default loan
  EXPECT_EQ(PaymentCountFor(85, 12), 1020);  // payment window: 85 years is the longest term
  EXPECT_EQ(PaymentCountFor(0, 12), 0);
  EXPECT_EQ(PaymentCountFor(3000, 12), -29536);  // 36000 keeps its low 16 bits
  EXPECT_EQ(PaymentCountFor(65536, 1), 0);
}

TEST(PeriodRateForTest, YearlyPercentOverHundredTimesPeriods) {
  EXPECT_EQ(PeriodRateFor(10.5, 12), 10.5 / 1200.0);  // start values: 0.00875
  EXPECT_EQ(PeriodRateFor(10.5, 26), 10.5 / 2600.0);  // bi-weekly
  EXPECT_EQ(PeriodRateFor(0, 12), 0.0);
  // Daily payments: 100 * 365 = 36500 is used in full, so the rate stays positive.
  EXPECT_EQ(PeriodRateFor(10, 365), 10.0 / 36500.0);
  // No periods at all: no rate, rather than a division by zero.
  EXPECT_EQ(PeriodRateFor(10.5, 0), 0.0);
}

}  // namespace
}  // namespace quill
