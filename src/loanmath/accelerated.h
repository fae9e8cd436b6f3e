// The accelerated payment schedule: each of the first payments is the regular payment plus the
// principal of the payments of the following year, so that each of them removes one year from
// the term.
// It is built from a plain schedule (BuildStandardSchedule).
#pragma once

#include "loanmath/loan.h"

namespace quill {

// The term in whole years of the plain schedule: the number of years to remove must be below
// it.
int AcceleratedYearsLimit(const Schedule& plain);

// The plain schedule (P = plain.Loan().PaymentsPerYear payments a year) with `yearsToRemove`
// accelerated payments followed by its regular payment until the loan is paid off. Accelerated
// payment y (1 to yearsToRemove) is the interest of plain row b + 1 plus the principal of plain
// rows b + 1 to b + P + 1, with b = (y - 1) * (P + 1); rows after the plain schedule's end
// count 0. So payment y stands for plain payments b + 1 to b + P + 1, and the balance after it
// equals the plain balance after payment y * (P + 1). All rows are computed anew from the plain
// schedule's principal at its period rate; the plain rows only supply the amounts. When the
// accelerated payments reach the end of the plain schedule early, the payment that gets there
// pays the loan off and the remaining accelerated rows are rows of zeros (they stay part of the
// schedule). A regular payment that never pays the loan off gives no rows. Compared with the
// plain schedule's total interest; leaves nothing in the current loan.
Schedule BuildAcceleratedSchedule(const Schedule& plain, int yearsToRemove);

}  // namespace quill
