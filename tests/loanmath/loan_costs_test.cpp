#include "loanmath/loan_costs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures.h"
#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {
namespace {

using testing::LoanMathTest;

// The present value of `payments` at a yearly rate of `aprPercent` over `perYear` periods,
// each payment discounted with its own power: computed apart from the solver's recurrence.
long double IndependentPv(const std::vector<double>& payments, int perYear,
                          long double aprPercent) {
  const long double i = aprPercent / 100 / perYear;
  long double pv = 0;
  for (std::size_t k = 1; k <= payments.size(); ++k) {
    pv += payments[k - 1] / std::pow(1 + i, static_cast<long double>(k));
  }
  return pv;
}

// The exact root by plain bisection in long double, 300 halvings from 0 to 1000 % a year.
long double IndependentRoot(const std::vector<double>& payments, int perYear, double financed) {
  long double low = 0;
  long double high = 1000;
  for (int step = 0; step < 300; ++step) {
    const long double middle = (low + high) / 2;
    (IndependentPv(payments, perYear, middle) > financed ? low : high) = middle;
  }
  return (low + high) / 2;
}

class AprTest : public LoanMathTest {
 protected:
  // The plain schedule of `amount` at `rate` over `count` level payments of `perYear` a year.
  std::vector<double> FixedPayments(double amount, double rate, int perYear, int count) {
    loan.LoanAmount = amount;
    loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    loan.RegularPayment = *LoanPayment(amount, PeriodRateFor(rate, perYear), count);
    t = BuildStandardSchedule(loan, loan.RegularPayment, rate);
    ApplyToCurrentLoan(t, loan);
    return SchedulePayments(t);
  }
  // The adjustable-rate schedule of the default adjustable loan with these rates.
  std::vector<double> ArmPayments(double initial, double increase, double cap) {
    arm.ArmInitialRate = initial;
    arm.ArmMaxIncrease = increase;
    arm.ArmRateCap = cap;
    arm.ArmFirstPayment = *LoanPayment(arm.ArmLoanAmount, PeriodRateFor(initial, 12), 360);
    BuildArm(30);
    return SchedulePayments(t);
  }
};

TEST_F(AprTest, DefaultLoanDisclosure) {
  // Default loan: 95,000 at 10.5 % for 30 years, points 1,900 and mortgage insurance 950.
  const std::vector<double> payments = FixedPayments(95000, 10.5, 12, 360);
  const Disclosure d = Disclose(payments, 12, 95000, 1900 + 950);
  EXPECT_EQ(d.amountFinanced, 92150.00);
  ASSERT_TRUE(d.apr.has_value());
  EXPECT_EQ(std::round(*d.apr * 1000) / 1000, 10.877);
  // 359 payments of 869.01 and a last one of 866.70 (the schedule's own last row).
  EXPECT_EQ(d.totalOfPayments, RoundCents(359 * 869.01 + payments.back()));
  EXPECT_EQ(d.financeCharge, RoundCents(d.totalOfPayments - 92150.00));
}

TEST_F(AprTest, SolvesToTheRootOnEveryKindOfSchedule) {
  struct Case {
    const char* what;
    std::vector<double> payments;
    int perYear;
    double financed;
  };
  const Case cases[] = {
      {"one payment", FixedPayments(100000, 10, 1, 1), 1, 99000},
      {"1024 payments", FixedPayments(95000, 10.5, 12, 1024), 12, 93000},
      {"52 a year", FixedPayments(200000, 6.5, 52, 780), 52, 196000},
      {"rate 0", FixedPayments(12000, 0, 12, 120), 12, 11400},
      {"fees 0", FixedPayments(95000, 10.5, 12, 360), 12, 95000},
      {"fees half the loan", FixedPayments(95000, 10.5, 12, 360), 12, 47500},
      {"adjustable, rising to the cap", ArmPayments(7, 2, 13), 12, 92150},
      {"adjustable, capped at the start", ArmPayments(8, 1, 8), 12, 94000},
      {"adjustable, first year above the cap", ArmPayments(14, 1, 9), 12, 93500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> apr = ActuarialApr(c.payments, c.perYear, c.financed);
    ASSERT_TRUE(apr.has_value());
    const long double pv = IndependentPv(c.payments, c.perYear, *apr);
    EXPECT_LE(std::fabs(pv - c.financed), 0.005L);
    EXPECT_GT(std::fabs(IndependentPv(c.payments, c.perYear, *apr + 0.001) - c.financed), 0.005L);
    EXPECT_GT(std::fabs(IndependentPv(c.payments, c.perYear, *apr - 0.001) - c.financed), 0.005L);
    EXPECT_LE(std::fabs(*apr - IndependentRoot(c.payments, c.perYear, c.financed)), 0.0005L);
  }
}

TEST_F(AprTest, WithoutPrepaidChargesTheAprIsTheNoteRate) {
  struct Case {
    double rate;
    int perYear;
    int count;
  };
  for (const Case c : {Case{10.5, 12, 360}, Case{6.125, 26, 390}, Case{0, 12, 60}}) {
    SCOPED_TRACE(c.rate);
    const std::vector<double> payments = FixedPayments(95000, c.rate, c.perYear, c.count);
    const std::optional<double> apr = ActuarialApr(payments, c.perYear, 95000);
    ASSERT_TRUE(apr.has_value());
    EXPECT_EQ(std::round(*apr * 1000) / 1000, c.rate);
  }
}

TEST(AprSolverTest, NoRateWithoutPaymentsOrBelowZero) {
  const std::vector<double> none;
  const std::vector<double> short_of_it{100, 100};
  const std::vector<double> exact{100, 100};
  EXPECT_FALSE(ActuarialApr(none, 12, 100).has_value());
  EXPECT_FALSE(ActuarialApr(short_of_it, 12, 200.01).has_value());  // a negative rate
  EXPECT_FALSE(ActuarialApr(exact, 12, 0).has_value());
  EXPECT_EQ(ActuarialApr(exact, 12, 200), 0.0);
}

TEST_F(AprTest, MortgageInsuranceEndsAt78AndMayBeCancelledAt80Percent) {
  // Price 100,000, 10.5 % for 30 years, PMI 0.50 % a year of the loan. The payment numbers are
  // the first rows whose balance is at or below 78,000.00 and 80,000.00 (worked out row by row
  // with cents-rounded interest apart from this program).
  struct Case {
    double loan;
    bool applies;
    int lastPayment;
    std::optional<int> cancellable;
    double perPayment;
    double rate = 0.5;
  };
  const Case cases[] = {
      {95000, true, 184, 173, 39.58},        {90000, true, 158, 143, 37.50},
      {80000, false, 0, std::nullopt, 0},    {79900, false, 0, std::nullopt, 0},
      {95000, false, 0, std::nullopt, 0, 0},  // a rate of 0 insures nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loan);
    FixedPayments(c.loan, 10.5, 12, 360);
    const PmiTerms pmi = PmiFor(t, 100000, c.rate);
    EXPECT_EQ(pmi.applies, c.applies);
    EXPECT_EQ(pmi.lastPayment, c.lastPayment);
    EXPECT_EQ(pmi.cancellable, c.cancellable);
    EXPECT_EQ(pmi.perPayment, c.perPayment);
    EXPECT_EQ(pmi.total, RoundCents(c.perPayment * c.lastPayment));
  }
}

TEST(FullPaymentTest, EachLineToTheCentAndTheirTotal) {
  // Qualifying defaults: taxes 1,000 and insurance 350 a year; PMI 39.58; fee 25 a month.
  const FullPayment monthly = FullPaymentOf(869.01, 1000, 350, 39.58, 25, 12);
  EXPECT_EQ(monthly.taxes, 83.33);
  EXPECT_EQ(monthly.insurance, 29.17);
  EXPECT_EQ(monthly.associationFee, 25.00);
  EXPECT_EQ(monthly.total, 1046.09);
  // Every two weeks: a year's taxes over 26 payments and the fee's twelve months over them too.
  const FullPayment biweekly = FullPaymentOf(400, 1300, 260, 0, 26, 26);
  EXPECT_EQ(biweekly.taxes, 50.00);
  EXPECT_EQ(biweekly.insurance, 10.00);
  EXPECT_EQ(biweekly.associationFee, 12.00);
  EXPECT_EQ(biweekly.total, 472.00);
}

TEST_F(AprTest, PointsBreakEven) {
  // Comparison defaults: 95,000 for 30 years, 10.5 % with 2 points against 9.5 % with 3.
  FixedPayments(95000, 10.5, 12, 360);
  const std::vector<double> interest1 = ScheduleInterestToDate(t);
  FixedPayments(95000, 9.5, 12, 360);
  const std::vector<double> interest2 = ScheduleInterestToDate(t);
  const OfferCost loan1{interest1, 1900, 10.5};
  const OfferCost loan2{interest2, 2850, 9.5};
  // 9.5 % saves some 75 a month of interest at first: the extra 950 is back after 12 months.
  const std::optional<int> n = BreakEvenPayment(loan1, loan2);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n, BreakEvenPayment(loan2, loan1));
  EXPECT_LE(2850 + interest2[*n - 1], 1900 + interest1[*n - 1]);
  EXPECT_GT(2850 + interest2[*n - 2], 1900 + interest1[*n - 2]);
  EXPECT_EQ(*n, 12);

  // Points of 60,000 more are never earned back by 1 % less interest.
  EXPECT_FALSE(BreakEvenPayment(loan1, OfferCost{interest2, 61900, 9.5}).has_value());
  // The lower rate with fewer points is ahead from the first payment.
  EXPECT_EQ(BreakEvenPayment(loan1, OfferCost{interest2, 0, 9.5}), 1);
}

TEST(AffordTest, TheSmallerLimitAndMortgageInsuranceDecide) {
  // Qualifying defaults: income 3,500, taxes 1,000, insurance 350, ratios 0.28 and 0.36, at
  // 10.5 % for 30 years; the loan is the largest in cents whose full payment fits the limit.
  AffordInputs in{.monthlyIncome = 3500,
                  .monthlyDebts = 250,
                  .yearlyTaxes = 1000,
                  .yearlyInsurance = 350,
                  .housingRatio = 0.28,
                  .debtRatio = 0.36,
                  .yearlyRate = 10.5,
                  .termYears = 30,
                  .perYear = 12,
                  .pmiRate = 0.5,
                  .down = 30000};
  struct Case {
    const char* what;
    double debts;
    double down;
    bool downIsPercent;
    double limit;
    bool pmi;
  };
  const Case cases[] = {
      // housing: 980.00 against 3,500 * 0.36 - 250 = 1,010.00
      {"housing ratio binds", 250, 30000, false, 980.00, false},
      // debt: 3,500 * 0.36 - 400 = 860.00 against 980.00
      {"debt ratio binds", 400, 30000, false, 860.00, false},
      // 5 % down: every loan is above 80 % of its price and pays the insurance
      {"insurance in the payment", 250, 5, true, 980.00, true},
      // 23,000 down: without insurance 94,835.76 would fit but is above 4 x 23,000, and with
      // it some 90,700: the loan stays at 80 % of the price
      {"insurance caps at 80 %", 250, 23000, false, 980.00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in.monthlyDebts = c.debts;
    in.down = c.down;
    in.downIsPercent = c.downIsPercent;
    const Affordability a = LargestLoan(in);
    EXPECT_EQ(a.paymentLimit, c.limit);
    EXPECT_EQ(a.pmi, c.pmi);
    const double rate = PeriodRateFor(10.5, 12);
    const auto full = [&](double loan, bool pmi) {
      return FullPaymentOf(*LoanPayment(loan, rate, 360), 1000, 350,
                           pmi ? RoundCents(loan * 0.005 / 12) : 0, 0, 12)
          .total;
    };
    EXPECT_EQ(a.payment.total, full(a.loan, a.pmi));
    EXPECT_LE(a.payment.total, c.limit);
    if (std::string(c.what) == "insurance caps at 80 %") {
      EXPECT_EQ(a.loan, 92000.00);
      EXPECT_EQ(a.price, 115000.00);
      EXPECT_GT(full(92000.01, true), c.limit);
      EXPECT_LE(full(a.loan + 0.01, false), c.limit);  // without insurance it would fit
    } else {
      EXPECT_GT(full(a.loan + 0.01, a.pmi), c.limit);  // a cent more does not fit
    }
  }
}

TEST(AffordTest, NothingFitsANegativeLimit) {
  AffordInputs in{.monthlyIncome = 1000,
                  .monthlyDebts = 500,
                  .yearlyTaxes = 1200,
                  .housingRatio = 0.28,
                  .debtRatio = 0.36,
                  .yearlyRate = 8,
                  .termYears = 30,
                  .down = 5000};
  const Affordability a = LargestLoan(in);
  EXPECT_EQ(a.paymentLimit, -140.00);
  EXPECT_EQ(a.loan, 0.0);
  EXPECT_EQ(a.price, 5000.00);
}

}  // namespace
}  // namespace quill
