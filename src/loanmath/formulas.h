// Closed-form formulas of a level-payment loan. Pure functions; the two that refuse an
// impossible request report it through `bell` (set to true) and return 0.
#pragma once

#include <cstdint>

namespace quill {

double IntPower(double x, int n);
// To whole cents, halves away from zero; exact for every amount a double holds to the cent.
// A value that is not finite gives 0.
double RoundCents(double x);
std::int16_t PaymentCountFor(int years, int perYear);
double PeriodRateFor(double yearlyPercent, int perYear);
// The level payment, raised to the next cent. A count below 1 rings the bell and gives 0.
double LoanPayment(double principal, double periodRate, int count, bool& bell);
double LoanPayment(double principal, double periodRate, int count);
double LoanAmountFor(double payment, double periodRate, int count);
std::int16_t NumberOfPayments(double principal, double payment, double periodRate, bool& bell);
double BalanceAfter(double payment, double periodRate, int k, int count, bool& bell);

}  // namespace quill
