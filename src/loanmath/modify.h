// Raising one payment of the current schedule and recomputing the rest of it at once, for the
// screen that modifies individual payments. Payments can only be raised.
//
// What the screen does around these calls:
// - On entry, when t.ScheduleBuilt is false, it runs the fixed-rate payment window and calls
//   BuildStandardSchedule(loan, t, loan.RegularPayment, loan.YearlyRate); an existing schedule
//   (plain, adjustable-rate or already modified) is used as it is. It then keeps the interest
//   at entry (t.ScheduleTotalInterest) and sets t.InterestSaved to 0.
// - After every edit of the payment on line m of the schedule (m = page start + cursor line) it
//   calls RaisePayment with the edited value and the interest at entry, whatever key ended the
//   edit, and redraws the page and the totals.
// - On exit it sets t.ScheduleModified; t.ModifyMode is its own (true while it runs).
#pragma once

#include "loanmath/loan.h"

namespace quill {

// Recomputes the schedule after payment m was typed as `newPayment`, with the fixed-rate or the
// adjustable-rate rule as t.ScheduleIsArm says. Nothing changes, and false is returned, when
// `newPayment` is not greater than the payment that row m holds or m is not a payment of the
// schedule (1 to loan.PaymentCount); the screen then makes no sound.
// On a change t.InterestSaved becomes interestAtEntry minus the new total interest.
bool RaisePayment(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int m,
                  double newPayment, double interestAtEntry);

// The fixed-rate rule: row m pays `newPayment`; every later row pays what it paid before this
// recomputation (so earlier raises further down keep their amounts), at loan.PeriodRate, until
// the loan is paid off. The schedule can only get shorter; its last row follows the
// final-payment rule. Starts from row m - 1, or from loan.LoanAmount for m = 1. Writes
// loan.PaymentCount, t.Schedule from row m on, the totals (ScheduleTotalPaid counts
// loan.LoanAmount) and t.InterestSaved.
bool RaiseFixedPayment(FixedLoan& loan, ScheduleTables& t, int m, double newPayment,
                       double interestAtEntry);

// The adjustable-rate rule: in the year y that holds payment m (y = (m - 1) div 12 + 1; the
// screen's pages start at 12 * (y - 1) + 1, so this is also page start div 12 + 1), row m pays
// `newPayment` and the rest of year y pays t.ArmYear[y].Payment again, at the year's rate; then
// BuildArmSchedule(y + 1, false) recomputes every later year's payment from the lower balance
// (payments typed for later years on the adjustable-rate screen are replaced). Starts from row
// m - 1, or from arm.ArmLoanAmount for m = 1. loan.PaymentCount stays 12 * loan.TermYears.
// A payment in a year outside the term changes nothing.
bool RaiseArmPayment(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int m,
                     double newPayment, double interestAtEntry);

}  // namespace quill
