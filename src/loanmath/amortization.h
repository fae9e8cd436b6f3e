// The amortization engine: the single-payment step and the builders of the plain fixed-rate
// schedule, the adjustable-rate schedule and the schedule with an increased payment over a range
// of payments. Every builder fills `ScheduleTables` in place and allocates nothing.
//
// Rules shared by every builder of this folder:
// - Row n of `Schedule` is payment n; rows after `PaymentCount` keep whatever an earlier build
//   left there and are not part of the schedule.
// - A builder never writes past row 1024: a schedule that would need more rows (a payment that
//   never pays the loan off) stops at row 1024 with the balance still owed.
// - A schedule whose amounts would pass what a double holds ends at its last row that does not
//   (`AmortizeWithinRange`), with the balance still owed.
// - A balance below half a cent counts as paid off (`StillOwing`). The last row's balance is
//   the result of a subtraction and may differ from zero by a rounding residue; such a residue
//   never adds a further row of zeros.
#pragma once

#include "loanmath/loan.h"

namespace quill {

// Below this a balance is a rounding residue, not money owed.
constexpr double kHalfCent = 0.005;

// True while a balance still has to be paid: half a cent or more.
inline bool StillOwing(double balance) { return balance >= kHalfCent; }

// One payment. `rate` is the interest per period as a fraction. Of `previous` only `Payment`
// (the payment to make now), `Balance` and `InterestToDate` are read; all five fields of `next`
// are written. The interest is rounded to the cent. When the payment is at least the balance
// before interest, this is the final payment: balance plus this period's interest, leaving a
// balance of zero up to the rounding of the subtraction.
void AmortizeOnePayment(double rate, ScheduleRow previous, ScheduleRow& next);

// AmortizeOnePayment, unless the payment's interest or any amount of the new row is beyond what
// a double holds: false then, with `next` untouched. A payment that does not cover the
// interest at a rate of hundreds of percent a period makes the balance grow past that within a
// few hundred rows; every builder ends its schedule before such a row, so that no amount of a
// schedule is infinite (or an interest of 0 on a balance too large to take one).
bool AmortizeWithinRange(double rate, const ScheduleRow& previous, ScheduleRow& next);

// The plain fixed-rate schedule of `loan.LoanAmount` paying `payment` every period at
// `yearlyRate` percent, until the loan is paid off. Reads loan.LoanAmount and
// loan.PaymentsPerYear; writes loan.PeriodRate, loan.PaymentCount (the rows built, not the
// term), t.Schedule, t.ScheduleTotalInterest, t.ScheduleTotalPaid; sets t.ScheduleBuilt and
// clears t.ScheduleIsArm. A loan of 0 builds no rows (count 0, totals 0).
// The schedule screens pass loan.RegularPayment and loan.YearlyRate.
void BuildStandardSchedule(FixedLoan& loan, ScheduleTables& t, double payment, double yearlyRate);

// Seeds the yearly rates of the adjustable-rate loan: year 1 at arm.ArmInitialRate with
// arm.ArmFirstPayment as its payment; each later year up to `termYears` at the year before plus
// arm.ArmMaxIncrease, but never above arm.ArmRateCap (a first-year rate above the cap stays in
// year 1; year 2 drops to the cap). Payments of years 2 and on are left for BuildArmSchedule.
// Years beyond the 85 of the table are not seeded. The adjustable-rate screen calls this on
// entry, with loan.TermYears.
void SeedArmYears(const ArmLoan& arm, int termYears, ScheduleTables& t);

// The adjustable-rate schedule from `startYear` (1 to loan.TermYears + 1) on: twelve rows per
// year whatever loan.PaymentsPerYear says (it enters only the rate per period and the number of
// remaining payments). Year y runs at the period rate of t.ArmYear[y].Rate; its payment
// t.ArmYear[y].Payment is recomputed as the level payment that pays off the balance at the
// start of year y over the remaining term, except for the start year when `keepStartPayment`
// is true (a payment the user typed stays in force for that year).
// For startYear 1 the balance starts at arm.ArmLoanAmount; otherwise balance and interest to
// date are taken from row 12 * (startYear - 1), and rows 1 to 12 * (startYear - 1) stay as they
// are. After a payoff the rest of the term is rows of zeros and the later years' payments 0.00.
// Writes loan.PaymentCount = 12 * loan.TermYears, the totals of the last row (ScheduleTotalPaid
// counts arm.ArmLoanAmount), the payments of t.ArmYear, sets t.ScheduleBuilt and
// t.ScheduleIsArm. loan.PeriodRate is left alone. With startYear above the term nothing is
// rebuilt, but count and totals are still set from the last row.
// loan.TermYears must be 1 to 85 (the adjustable-rate screens refuse other terms); a term
// outside that range is treated as 0 to 85 so that no row outside the tables is touched.
void BuildArmSchedule(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int startYear,
                      bool keepStartPayment);

// The fixed-rate schedule of loan.LoanAmount at loan.YearlyRate in which payment numbers
// firstPayment to lastPayment (both included) are `increasedPayment` and all others
// `regularPayment`, until the loan is paid off. Writes loan.PeriodRate, loan.PaymentCount,
// t.Schedule and the totals; sets t.ScheduleBuilt; t.ScheduleIsArm is left as it is.
// The screen sets t.InterestSaved itself: the interest of the plain schedule it started from
// minus the new t.ScheduleTotalInterest.
void BuildIncreasedSchedule(FixedLoan& loan, ScheduleTables& t, double regularPayment,
                            double increasedPayment, int firstPayment, int lastPayment);

// Whether the table holds a schedule for a screen to reuse (ScheduleBuilt). When it does, the
// loan's PaymentCount is set back to the number of rows that schedule has: a calculator window
// may have changed the count for its own loan since, and the reused rows are still those of the
// older schedule, so they must be paged, printed and modified by their own count.
bool ReuseCurrentSchedule(FixedLoan& loan, const ScheduleTables& t);

}  // namespace quill
