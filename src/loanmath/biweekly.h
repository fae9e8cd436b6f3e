// The bi-weekly schedule: half the regular monthly payment every two weeks, 26 payments a year,
// with interest per two-week period.
// It is built from the monthly schedule in the table (BuildStandardSchedule first), whose total
// interest it is compared with.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// Builds the bi-weekly schedule of the monthly schedule in the table (its principal and yearly
// rate, t.Loan) and returns the bi-weekly payment, its regular payment / 2 (not rounded: an odd
// cent leaves half a cent in every payment). Sets loan.PaymentsPerYear to 26 and
// loan.PeriodRate to the yearly rate over 26 periods; these stay for the rest of the run.
// Writes t.Schedule, t.ScheduleRows, t.Loan (26 payments a year, the bi-weekly payment and
// term), loan.PaymentCount, loan.TermYears (the bi-weekly term in whole years, count div 26),
// t.ScheduleTotalInterest and t.InterestSaved (the total interest of the monthly schedule
// minus the new one). t.ScheduleTotalPaid and the flags are left as they are. A bi-weekly
// payment that never pays the loan off builds no rows.
double BuildBiweeklySchedule(FixedLoan& loan, ScheduleTables& t);

}  // namespace quill
