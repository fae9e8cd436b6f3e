// Paying into a savings account with every payment and paying the loan off from the savings as
// soon as they cover the remaining balance.
// It works on the schedule in the table: a plain fixed-rate schedule (BuildStandardSchedule
// first) or an adjustable-rate one.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// The savings-payoff schedule. The loan rows are those already in t.Schedule (rows 1 to
// t.ScheduleRows); only the row after the payoff point is computed anew.
// For every payment k the savings first earn one period's interest at
// savings.SavingsPeriodRate (savings.SavingsRate over t.Loan.PaymentsPerYear periods) on the
// balance before the deposit, then savings.MonthlySavings is added; t.SavingsTable[k] records
// the deposit and the savings balance. As soon as the savings reach the balance still owed after
// payment k, payment k + 1 pays the loan off: the savings pay that balance and payment k + 1 is
// the final payment (balance plus one period's interest, balance 0). The loan's period rate for
// it is that of the year holding payment k + 1 (t.ArmYear[k div 12 + 1].Rate) for an
// adjustable-rate schedule (t.ScheduleIsArm), else the schedule's own (t.Loan.PeriodRate); it
// is also stored in loan.PeriodRate. The account then gets one more period's interest and deposit,
// so the savings balance of the payoff payment is what is left after paying the loan off. Savings
// that never catch up leave the schedule as it was (t.InterestSaved becomes 0). The build starts
// only when loan.LoanAmount is positive (also for an adjustable-rate schedule, whose rows are in
// the table already), and t.ScheduleTotalPaid counts that amount. Writes t.Schedule (the payoff
// row), t.SavingsTable (rows 1 to the new count), t.ScheduleRows and loan.PaymentCount,
// loan.PeriodRate (only on a payoff), savings.SavingsPeriodRate, savings.SavingsInterest (the
// interest the account earned), t.ScheduleTotalInterest, t.ScheduleTotalPaid and t.InterestSaved
// (the total interest of the schedule in the table minus the new one). Flags are left alone.
void BuildSavingsSchedule(FixedLoan& loan, SavingsAccount& savings, ScheduleTables& t);

}  // namespace quill
