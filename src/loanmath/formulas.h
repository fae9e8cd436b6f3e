// Closed-form formulas of a level-payment loan. Pure functions; those that can be asked for
// something impossible (no payments, a payment that never pays the loan off, a payment number
// past the last) return no value then, and the caller decides what a refusal means to its user.
#pragma once

#include <cstdint>
#include <optional>

namespace quill {

double IntPower(double x, int n);
// To whole cents, halves away from zero; exact for every amount a double holds to the cent.
// A value that is not finite gives 0.
double RoundCents(double x);
std::int16_t PaymentCountFor(int years, int perYear);
double PeriodRateFor(double yearlyPercent, int perYear);
// The level payment, raised to the next cent; none for a count below 1.
std::optional<double> LoanPayment(double principal, double periodRate, int count);

// The part of the level payment that depends only on the rate and the count (count 1 or more):
// the payment per unit of principal, or the count to divide by at a rate of 0. A builder that
// needs the payment of many balances at a few rates computes these first, so that the power
// stays off the chain of balances; PaymentOf gives exactly what LoanPayment gives (and 0 with
// the default factor).
struct LevelPaymentFactor {
  double perPrincipal = 0.0;  // rate / (1 - (1 + rate)^-count); unused at a rate of 0
  double count = 1.0;
  bool noInterest = false;
};
LevelPaymentFactor LevelPaymentFactorFor(double periodRate, int count);
double PaymentOf(const LevelPaymentFactor& factor, double principal);
double LoanAmountFor(double payment, double periodRate, int count);
// The balance after payment k of `count`, rounded to the cent; none unless k is below count
// (both taken as the program's 16-bit counts).
std::optional<double> BalanceAfter(double payment, double periodRate, int k, int count);

}  // namespace quill
