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
double LoanAmountFor(double payment, double periodRate, int count);
// The number of level payments that pay off `principal`, rounded to the nearest whole; none for
// a payment of 0, one that does not cover the first period's interest, or a count beyond 32767.
std::optional<std::int16_t> NumberOfPayments(double principal, double payment, double periodRate);
// The same count without the 16-bit bound (none beyond a billion).
std::optional<long> PaymentsToPayOff(double principal, double payment, double periodRate);
// The balance after payment k of `count`, rounded to the cent; none unless k is below count
// (both taken as the program's 16-bit counts).
std::optional<double> BalanceAfter(double payment, double periodRate, int k, int count);

}  // namespace quill
