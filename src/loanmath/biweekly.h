// The bi-weekly schedule: half the regular monthly payment every two weeks, 26 payments a year,
// with interest per two-week period.
// It is built from a monthly schedule (BuildStandardSchedule), whose total interest it is
// compared with.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// The payments a year of a bi-weekly schedule.
constexpr int kBiweeklyPaymentsPerYear = 26;

// The bi-weekly schedule of the monthly schedule `monthly` (its principal and yearly rate). It
// carries its own loan: 26 payments a year, the yearly rate over 26 periods, the bi-weekly
// payment (the monthly payment / 2, not rounded: an odd cent leaves half a cent in every
// payment) and the term in whole years of its rows. Compared with the monthly schedule's total
// interest. It leaves nothing in the current loan. A bi-weekly payment that never pays the loan
// off builds no rows.
Schedule BuildBiweeklySchedule(const Schedule& monthly);

}  // namespace quill
