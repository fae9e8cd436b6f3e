// The rate a payment implies: the inverse of the level-payment formula, found by halving a
// bracket of rates, since no closed form exists.
#pragma once

#include <optional>

namespace quill {

// The yearly rate in percent, to three decimals, at which `payment` (raised to the cent as
// every payment is) repays `principal` over `count` payments of `perYear` a year: of the rates
// nearest the root, one whose payment is exactly `payment` when there is one. Nothing when no
// rate from 0 to `highestRate` % gives such a payment, or for a count below 1.
std::optional<double> RateForPayment(double principal, double payment, int perYear, int count,
                                     double highestRate = 100);

}  // namespace quill
