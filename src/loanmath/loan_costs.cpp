#include "loanmath/loan_costs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "loanmath/formulas.h"
#include "platform/rounding.h"

namespace quill {

namespace {

// Whole cents of an amount, for comparing amounts as the screens show them.
long long Cents(double amount) { return RoundToWhole(RoundCents(amount) * 100); }

// The present value of the payments at period rate i less the amount financed, and its
// derivative in i. Payment k is discounted by (1 + i)^-k.
struct Excess {
  double value = 0;
  double slope = 0;
};

Excess ExcessAt(std::span<const double> payments, double i, double amountFinanced) {
  const double v = 1 / (1 + i);
  double discount = 1;
  double pv = 0;
  double weighted = 0;  // sum of k * payment_k * v^k
  double k = 0;
  for (const double payment : payments) {
    discount *= v;
    k += 1;
    const double term = payment * discount;
    pv += term;
    weighted += k * term;
  }
  return {pv - amountFinanced, -weighted * v};
}

// Two steps of a double apart or closer: no smaller step changes the rate.
bool Converged(double from, double to) {
  const double scale = std::max(std::abs(to), std::numeric_limits<double>::min());
  return std::abs(to - from) <= 2 * std::numeric_limits<double>::epsilon() * scale;
}

// The largest whole-cent amount from 0 to `high` for which `holds` is true, `holds` being true
// at 0 and, once false, false for every larger amount; 0 when it is false at one cent.
template <class Predicate>
double LargestCents(double high, const Predicate& holds) {
  long long lo = 0;
  long long hi = std::max<long long>(0, RoundToWhole(std::ceil(high * 100))) + 1;
  while (hi - lo > 1) {
    const long long middle = lo + (hi - lo) / 2;
    (holds(static_cast<double>(middle) / 100) ? lo : hi) = middle;
  }
  return static_cast<double>(lo) / 100;
}

}  // namespace

std::vector<double> SchedulePayments(const Schedule& t) {
  std::vector<double> payments;
  payments.reserve(static_cast<std::size_t>(t.size()));
  for (const ScheduleRow& row : t) {
    payments.push_back(row.Payment);
  }
  return payments;
}

std::vector<double> ScheduleInterestToDate(const Schedule& t) {
  std::vector<double> interest;
  interest.reserve(static_cast<std::size_t>(t.size()));
  for (const ScheduleRow& row : t) {
    interest.push_back(row.InterestToDate);
  }
  return interest;
}

double PresentValue(std::span<const double> payments, double periodRate) {
  return ExcessAt(payments, periodRate, 0).value;
}

std::optional<double> ActuarialApr(std::span<const double> payments, int perYear,
                                   double amountFinanced) {
  if (payments.empty() || perYear < 1 || !(amountFinanced > 0)) {
    return std::nullopt;
  }
  const double total = std::accumulate(payments.begin(), payments.end(), 0.0);
  if (!std::isfinite(total) || total < amountFinanced) {
    return std::nullopt;
  }
  if (total == amountFinanced) {
    return 0.0;
  }
  // At a rate of 0 the present value is the total, above the amount financed. Every payment is
  // due at least one period out, so the present value is at most total / (1 + i): at
  // i = total / amountFinanced - 1 it is no more than the amount financed. The root lies
  // between.
  double low = 0;
  double high = total / amountFinanced - 1;
  if (!std::isfinite(high)) {
    return std::nullopt;
  }
  // The present value falls and is convex in the rate, so Newton's step from below the root
  // stays below it; a step that leaves the bracket (rounding near the root, or a start above
  // it) is replaced by halving the bracket. Every pass moves one end of the bracket inward, so
  // the loop ends; it stops when a step no longer changes the rate at a double's precision.
  double i = low;
  for (;;) {
    const Excess e = ExcessAt(payments, i, amountFinanced);
    if (e.value == 0) {
      break;
    }
    (e.value > 0 ? low : high) = i;
    const double newton = e.slope < 0 ? i - e.value / e.slope : std::nan("");
    if (std::isfinite(newton) && Converged(i, newton)) {
      i = std::clamp(newton, low, high);
      break;
    }
    double next = newton;
    if (!(next > low && next < high)) {
      next = low + (high - low) / 2;
      if (!(next > low && next < high)) {
        break;  // the bracket is two neighbouring doubles
      }
    }
    i = next;
  }
  return i * perYear * 100;
}

Disclosure Disclose(std::span<const double> payments, int perYear, double loanAmount,
                    double prepaidFinanceCharges) {
  Disclosure d;
  d.totalOfPayments = RoundCents(std::accumulate(payments.begin(), payments.end(), 0.0));
  d.amountFinanced = RoundCents(loanAmount - prepaidFinanceCharges);
  d.financeCharge = RoundCents(d.totalOfPayments - d.amountFinanced);
  d.apr = ActuarialApr(payments, perYear, d.amountFinanced);
  return d;
}

bool NeedsPmi(double loanAmount, double price) {
  // loan > 0.8 x price, compared as 5 x loan against 4 x price in cents, so that exactly 80 %
  // is never taken for more.
  return price > 0 && Cents(loanAmount * 5) > Cents(price * 4);
}

PmiTerms PmiFor(const Schedule& t, double price, double yearlyRatePercent) {
  PmiTerms pmi;
  const int rows = t.size();
  const double loan = t.Loan().Principal;
  if (rows < 1 || !NeedsPmi(loan, price) || t.Loan().PaymentsPerYear < 1) {
    return pmi;
  }
  pmi.perPayment = RoundCents(loan * yearlyRatePercent / 100 / t.Loan().PaymentsPerYear);
  if (!(pmi.perPayment > 0)) {
    return PmiTerms{};  // a rate of 0: no insurance to end or cancel
  }
  pmi.applies = true;
  pmi.lastPayment = rows;  // a schedule that never reaches 78 % carries it to its end
  // balance <= 78 % and 80 % of the price, as 50 x balance against 39 x price and 5 x balance
  // against 4 x price, in cents.
  for (int n = 1; n <= rows; ++n) {
    const double balance = t[n].Balance;
    if (!pmi.cancellable && Cents(balance * 5) <= Cents(price * 4)) {
      pmi.cancellable = n;
    }
    if (Cents(balance * 50) <= Cents(price * 39)) {
      pmi.lastPayment = n;
      break;
    }
  }
  pmi.total = RoundCents(pmi.perPayment * pmi.lastPayment);
  return pmi;
}

FullPayment FullPaymentOf(double principalInterest, double yearlyTaxes, double yearlyInsurance,
                          double pmi, double monthlyAssociationFee, int perYear) {
  FullPayment f;
  const int periods = std::max(perYear, 1);
  f.principalInterest = RoundCents(principalInterest);
  f.taxes = RoundCents(yearlyTaxes / periods);
  f.insurance = RoundCents(yearlyInsurance / periods);
  f.pmi = RoundCents(pmi);
  f.associationFee = RoundCents(monthlyAssociationFee * 12 / periods);
  f.total = RoundCents(f.principalInterest + f.taxes + f.insurance + f.pmi + f.associationFee);
  return f;
}

std::optional<int> BreakEvenPayment(const OfferCost& a, const OfferCost& b) {
  // The lower rate; at equal rates the offer with fewer points, which is ahead from the start.
  const bool aLower =
      a.yearlyRate < b.yearlyRate || (a.yearlyRate == b.yearlyRate && a.pointsCost <= b.pointsCost);
  const OfferCost& lower = aLower ? a : b;
  const OfferCost& higher = aLower ? b : a;
  const auto costAfter = [](const OfferCost& offer, std::size_t n) {
    const std::span<const double> itd = offer.interestToDate;
    const double interest = itd.empty() ? 0.0 : itd[std::min(n, itd.size()) - 1];
    return Cents(offer.pointsCost + interest);
  };
  const std::size_t payments = std::max(lower.interestToDate.size(), higher.interestToDate.size());
  for (std::size_t n = 1; n <= payments; ++n) {
    if (costAfter(lower, n) <= costAfter(higher, n)) {
      return static_cast<int>(n);
    }
  }
  return std::nullopt;
}

double QualifyingLimit(double housingLimit, double debtLimit) {
  return std::min(housingLimit, debtLimit);
}

double HousingPaymentLimit(double monthlyIncome, double monthlyDebts, double housingRatio,
                           double debtRatio) {
  return QualifyingLimit(monthlyIncome * housingRatio, monthlyIncome * debtRatio - monthlyDebts);
}

Affordability LargestLoan(const AffordInputs& in) {
  Affordability a;
  a.paymentLimit = RoundCents(
      HousingPaymentLimit(in.monthlyIncome, in.monthlyDebts, in.housingRatio, in.debtRatio));
  const int perYear = std::max(in.perYear, 1);
  const double rate = PeriodRateFor(in.yearlyRate, perYear);
  const int count = in.termYears * perYear;
  const long long limit = Cents(a.paymentLimit * 12 / perYear);
  const auto priceOf = [&](double loan) {
    return in.downIsPercent ? RoundCents(loan / (1 - in.down / 100)) : RoundCents(loan + in.down);
  };
  const auto pmiOf = [&](double loan) { return RoundCents(loan * in.pmiRate / 100 / perYear); };
  const auto paymentOf = [&](double loan, bool pmi) {
    const double pi = LoanPayment(loan, rate, count).value_or(0.0);
    return FullPaymentOf(pi, in.yearlyTaxes, in.yearlyInsurance, pmi ? pmiOf(loan) : 0.0,
                         in.monthlyAssociationFee, perYear);
  };
  const auto fits = [&](double loan, bool pmi) {
    return Cents(paymentOf(loan, pmi).total) <= limit;
  };
  if (count < 1 || (in.downIsPercent && !(in.down < 100)) || !fits(0, false)) {
    // No payments, no price a loan can be a share of, or not even the taxes fit.
    a.price = in.downIsPercent ? 0.0 : priceOf(0);
    a.payment = paymentOf(0, false);
    return a;
  }
  // No loan is larger than the one whose bare level payment (at least the amount over the
  // count) takes the whole limit.
  const double ceiling = static_cast<double>(limit) / 100 * count + 0.01;
  const double plain = LargestCents(ceiling, [&](double loan) { return fits(loan, false); });
  double loan = plain;
  bool pmi = false;
  if (NeedsPmi(plain, priceOf(plain))) {
    // Either the largest loan that stays at 80 % of its price, without insurance, or the
    // largest that carries the insurance in its payment, whichever is larger.
    const double uninsured =
        LargestCents(plain, [&](double l) { return !NeedsPmi(l, priceOf(l)); });
    const double insured = LargestCents(plain, [&](double l) { return fits(l, true); });
    loan = uninsured;
    if (insured > uninsured && NeedsPmi(insured, priceOf(insured))) {
      loan = insured;
      pmi = true;
    }
  }
  a.loan = loan;
  a.pmi = pmi;
  a.price = priceOf(loan);
  a.payment = paymentOf(loan, pmi);
  return a;
}

}  // namespace quill
