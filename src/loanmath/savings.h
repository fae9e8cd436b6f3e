// Paying into a savings account with every payment and paying the loan off from the savings as
// soon as they cover the remaining balance.
// It is built from a plain fixed-rate schedule (BuildStandardSchedule) or an adjustable-rate one.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// The savings-payoff schedule of `base`. The loan rows are those of `base`; only the row after
// the payoff point is computed anew.
// For every payment k the savings first earn one period's interest at the savings period rate
// (savings.SavingsRate over base.Loan().PaymentsPerYear periods) on the balance before the
// deposit, then savings.MonthlySavings is added; Savings(k) records the deposit and the savings
// balance. As soon as the savings reach the balance still owed after payment k, payment k + 1
// pays the loan off: the savings pay that balance and payment k + 1 is the final payment
// (balance plus one period's interest, balance 0). The loan's period rate for it is that of the
// year holding payment k + 1 for an adjustable-rate schedule, else the schedule's own; the
// schedule leaves it in the current loan. The account then gets one more period's interest and
// deposit, so the savings balance of the payoff payment is what is left after paying the loan
// off. Savings that never catch up leave the rows as they were (nothing saved). The build
// starts only when `principal` (the current loan amount) is positive. The schedule leaves its
// number of rows in the current loan as the count, carries the savings period rate and the interest
// the account earned, and is compared with the total interest of `base`.
Schedule BuildSavingsSchedule(const Schedule& base, const SavingsAccount& savings,
                              double principal);

}  // namespace quill
