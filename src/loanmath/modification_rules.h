// What a schedule modification must meet, each rule once. A rule returns the reason a value is
// refused, or nothing when it is taken: the schedule screens ring the bell for a reason, the
// command line prints it after the option's name. Reasons are lower-case phrases without a
// full stop ("must be above the payment of 869.01").
#pragma once

#include <optional>
#include <string>

#include "loanmath/loan.h"

namespace quill {

using Refusal = std::optional<std::string>;

// An amount as the reasons show it: two decimals, no separators ("869.01").
std::string ReasonAmount(double amount);
// A count as the reasons show it, with thousands separators ("36,500").
std::string ReasonCount(long count);

// A term must have at least one payment and no more than `rowLimit`.
Refusal TermRefusal(int termYears, int paymentsPerYear, int rowLimit);

// The adjustable-rate loan is paid 12 times a year: its schedule has 12 rows a year.
Refusal ArmPaymentsRefusal(int paymentsPerYear);
// The adjustable-rate schedule: a term of 1 to kMaxTermYears years of 12 payments a year.
Refusal ArmRefusal(int termYears, int paymentsPerYear);

// The bi-weekly schedule replaces a fixed-rate schedule of 12 payments a year.
Refusal BiweeklyRefusal(int paymentsPerYear, bool scheduleIsArm);

// Payment m of the schedule `s` typed as `newPayment`: m must be one of its rows and the new
// amount a raise of the payment that row holds.
Refusal RaiseRefusal(const Schedule& s, int m, double newPayment);

// The increased payment must be above the schedule's regular payment.
Refusal IncreasedPaymentRefusal(double increased, double regularPayment);
// The first increased payment: a payment before the last of a schedule of `rows` rows.
Refusal IncreasedFirstRefusal(int first, int rows);
// The last increased payment: a payment of the schedule.
Refusal IncreasedLastRefusal(int last, int rows);
// The range of increased payments: the last not before the first.
Refusal IncreasedOrderRefusal(int first, int last);

// The years to remove with accelerated payments: at least 1 and below `yearsLimit`, the
// plain schedule's term in whole years.
Refusal AcceleratedRefusal(int years, int yearsLimit);

}  // namespace quill
