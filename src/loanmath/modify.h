// Raising one payment of the current schedule and recomputing the rest of it at once. Payments
// can only be raised. The recompute works on the schedule and the loan it was built for, never
// on the current loan.
//
// The interest at entry that the calls take is the total interest of the schedule when the
// modifying began, so that InterestSaved() counts every raise since then.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// Recomputes the schedule after payment m was typed as `newPayment`, with the fixed-rate or the
// adjustable-rate rule as s.IsArm() says. Nothing changes, and false is returned, when
// `newPayment` is not greater than the payment that row m holds or m is not a payment of the
// schedule (1 to s.size()). On a change the schedule is compared with interestAtEntry.
bool RaisePayment(Schedule& s, int m, double newPayment, double interestAtEntry);

// The fixed-rate rule: row m pays `newPayment`; every later row pays what it paid before this
// recomputation (so earlier raises further down keep their amounts), at the schedule's own
// period rate, until the loan is paid off. The schedule can only get shorter; its last row
// follows the final-payment rule. Starts from row m - 1, or from the schedule's principal for
// m = 1. Rewrites the rows from m on.
bool RaiseFixedPayment(Schedule& s, int m, double newPayment, double interestAtEntry);

// The adjustable-rate rule: in the year y that holds payment m (y = (m - 1) div 12 + 1), row m pays
// `newPayment` and the rest of year y pays s.ArmYear(y).Payment again, at the year's rate; then
// RebuildArmSchedule(s, y + 1, false) recomputes every later year's payment from the lower
// balance (payments set for later years with ChangeArmPayment are replaced). Starts
// from row m - 1, or from the schedule's principal for m = 1. The schedule keeps its 12 rows a
// year of the term it was built for.
bool RaiseArmPayment(Schedule& s, int m, double newPayment, double interestAtEntry);

}  // namespace quill
