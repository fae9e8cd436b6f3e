// The amortization engine: the single-payment step, the one loop every fixed-rate builder runs
// with a payment rule of its own, and the builders of the plain fixed-rate schedule, the
// adjustable-rate schedule and the schedule with an increased payment over a range of payments.
// Every builder fills `ScheduleTables` in place and allocates nothing.
//
// Rules shared by every builder of this folder:
// - Row n of `Schedule` is payment n; the schedule is rows 1 to `ScheduleRows`, and rows after
//   it keep whatever an earlier build left there. `Loan` records what the schedule was built for
//   (principal, payment, rates, payments per year, term); a recompute of the table reads those,
//   never the current loan, which may have changed since.
// - A fixed-rate schedule whose regular payment does not exceed the first period's interest on
//   a positive balance (and does not pay that balance off at once) could never be paid off: it
//   has no rows, like a loan of 0 (`NeverPaysOff`).
// - A builder never writes past row 1024: a schedule that would need more rows stops at row
//   1024 with the balance still owed.
// - A schedule whose amounts would pass what a double holds ends at its last row that does not
//   (`AmortizeWithinRange`), with the balance still owed.
// - A balance below half a cent counts as paid off (`StillOwing`). The last row's balance is
//   the result of a subtraction and may differ from zero by a rounding residue; such a residue
//   never adds a further row of zeros.
#pragma once

#include <algorithm>

#include <cmath>

#include "loanmath/formulas.h"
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
inline void AmortizeOnePayment(double rate, ScheduleRow previous, ScheduleRow& next) {
  next.Interest = RoundCents(previous.Balance * rate);
  next.Payment =
      previous.Payment < previous.Balance ? previous.Payment : previous.Balance + next.Interest;
  next.Principal = next.Payment - next.Interest;
  next.Balance = previous.Balance - next.Principal;
  next.InterestToDate = previous.InterestToDate + next.Interest;
}

// AmortizeOnePayment, unless the payment's interest or any amount of the new row is beyond what
// a double holds: false then, with `next` untouched. A payment that does not cover the
// interest at a rate of hundreds of percent a period makes the balance grow past that within a
// few hundred rows; every builder ends its schedule before such a row, so that no amount of a
// schedule is infinite (or an interest of 0 on a balance too large to take one).
inline bool AmortizeWithinRange(double rate, const ScheduleRow& previous, ScheduleRow& next) {
  if (!std::isfinite(previous.Balance * rate)) {
    return false;
  }
  ScheduleRow row;
  AmortizeOnePayment(rate, previous, row);
  if (!std::isfinite(row.Payment) || !std::isfinite(row.Principal) || !std::isfinite(row.Balance) ||
      !std::isfinite(row.InterestToDate)) {
    return false;
  }
  next = row;
  return true;
}

// Whether paying `payment` every period at `rate` can never pay off `balance`: it is still
// owed, the payment is below it, and the payment does not exceed the first period's interest.
inline bool NeverPaysOff(double balance, double rate, double payment) {
  return StillOwing(balance) && payment < balance && payment <= RoundCents(balance * rate);
}

// The one amortization loop. Starting from `carrier` (the balance and interest to date after
// row `last`), writes rows last + 1, last + 2, ... of t.Schedule at `rate`, payment n being
// `paymentFor(n)`, until the loan is paid off, row 1024 is written or a row could not be held.
// `paymentFor(n)` is asked before row n is written, so it may read the payment row n held
// before. Returns the number of the last row written (`last` when none was).
template <class PaymentRule>
int AmortizeRows(ScheduleTables& t, int last, ScheduleRow carrier, double rate,
                 const PaymentRule& paymentFor) {
  int n = last;
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    carrier.Payment = paymentFor(n + 1);
    ScheduleRow row;
    if (!AmortizeWithinRange(rate, carrier, row)) {
      break;
    }
    t.Schedule[++n] = row;
    carrier = row;
  }
  return n;
}

// The carrier row a schedule starts from: the whole principal owed, no interest paid yet.
inline ScheduleRow StartOfLoan(double principal) {
  ScheduleRow carrier;
  carrier.Balance = principal;
  return carrier;
}

// Ends a build of `rows` rows: ScheduleRows, the totals of the last row (ScheduleTotalPaid
// counts t.Loan.Principal; both totals are 0 without rows) and ScheduleBuilt.
void FinishSchedule(ScheduleTables& t, int rows);

// The fixed-rate schedule of t.Loan paying `paymentFor(n)` as payment n, none when its regular
// payment never pays the loan off; finished with FinishSchedule.
template <class PaymentRule>
void BuildFixedRows(ScheduleTables& t, const PaymentRule& paymentFor) {
  const ScheduleLoan& loan = t.Loan;
  int rows = 0;
  if (!NeverPaysOff(loan.Principal, loan.PeriodRate, loan.Payment)) {
    rows = AmortizeRows(t, 0, StartOfLoan(loan.Principal), loan.PeriodRate, paymentFor);
  }
  FinishSchedule(t, rows);
}

// Whether payment m is a row of the schedule in the table.
inline bool IsScheduleRow(const ScheduleTables& t, int m) {
  return m >= 1 && m <= t.ScheduleRows && m <= kMaxScheduleRows;
}

// The years of the adjustable-rate table that a term covers: the table holds 85.
inline int ArmTableYears(int termYears) { return std::clamp(termYears, 0, kMaxArmYears); }

// The plain fixed-rate schedule of `loan.LoanAmount` paying `payment` every period at
// `yearlyRate` percent, until the loan is paid off. Reads loan.LoanAmount, loan.PaymentsPerYear
// and loan.TermYears; writes loan.PeriodRate and loan.PaymentCount (the rows built, not the
// term), t.Schedule, t.ScheduleRows, t.Loan and the totals; sets t.ScheduleBuilt and clears
// t.ScheduleIsArm. A loan of 0, or a payment that never pays it off, builds no rows (count 0,
// totals 0).
void BuildStandardSchedule(FixedLoan& loan, ScheduleTables& t, double payment, double yearlyRate);

// Seeds the yearly rates of the adjustable-rate loan: year 1 at arm.ArmInitialRate with
// arm.ArmFirstPayment as its payment; each later year up to `termYears` at the year before plus
// arm.ArmMaxIncrease, but never above arm.ArmRateCap (a first-year rate above the cap stays in
// year 1; year 2 drops to the cap). Payments of years 2 and on are left for the builder.
// Years beyond the 85 of the table are not seeded.
void SeedArmYears(const ArmLoan& arm, int termYears, ScheduleTables& t);

// The adjustable-rate schedule of arm.ArmLoanAmount over loan.TermYears years (1 to 85; a term
// outside that range is treated as 0 to 85 so that no row outside the tables is touched), every
// year's payment computed. Records the loan in t.Loan (principal, loan.PaymentsPerYear, term)
// and rebuilds from year 1 as RebuildArmSchedule does; writes loan.PaymentCount = 12 * term.
void BuildArmSchedule(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t);

// Rebuilds the adjustable-rate schedule in the table from `startYear` (1 to its term + 1) on,
// for the loan it was built for (t.Loan): twelve rows per year whatever the payments per year
// say (they enter only the rate per period and the number of remaining payments). Year y runs
// at the period rate of t.ArmYear[y].Rate; its payment t.ArmYear[y].Payment is recomputed as
// the level payment that pays off the balance at the start of year y over the remaining term,
// except for the start year when `keepStartPayment` is true (a payment the user typed stays in
// force for that year). For startYear 1 the balance starts at the principal; otherwise balance
// and interest to date are taken from row 12 * (startYear - 1), and the rows before stay as
// they are. After a payoff the rest of the term is rows of zeros and the later years' payments
// 0.00. The schedule is always 12 * term rows (fewer only when a row could not be held); with
// startYear above the term nothing is rebuilt, but count and totals are still set from the last
// row. Sets t.ScheduleBuilt and t.ScheduleIsArm.
void RebuildArmSchedule(ScheduleTables& t, int startYear, bool keepStartPayment);

// The fixed-rate schedule of the plain schedule in the table (its principal, yearly rate and
// payments per year, t.Loan) in which payment numbers firstPayment to lastPayment (both
// included) are `increasedPayment` and all others t.Loan.Payment, until the loan is paid off;
// none when the regular payment never pays it off. Writes t.Schedule, t.ScheduleRows and the
// totals; t.Loan, t.InterestSaved and the flags are left as they are.
void BuildIncreasedSchedule(ScheduleTables& t, double increasedPayment, int firstPayment,
                            int lastPayment);

// The term in whole years of the schedule in the table: its rows over its payments per year
// (0 without payments per year).
int ScheduleTermYears(const ScheduleTables& t);

}  // namespace quill
