// The amortization engine: the single-payment step, the one loop every fixed-rate builder runs
// with a payment rule of its own, and the builders of the plain fixed-rate schedule, the
// adjustable-rate schedule and the schedule with an increased payment over a range of payments.
// Every builder returns a `Schedule` value and writes nothing else; what a build leaves in the
// current loan is the schedule's `Effect()`, applied by ApplyToCurrentLoan.
//
// Rules shared by every builder of this folder:
// - Row n of a schedule is payment n. `Loan()` records what the schedule was built for
//   (principal, payment, rates, payments per year, term); a recompute reads those, never the
//   current loan, which may have changed since.
// - A fixed-rate schedule whose regular payment does not exceed the first period's interest on
//   a positive balance (and does not pay that balance off at once) could never be paid off: it
//   has no rows, like a loan of 0, and says so (`NeverPaysOff()`).
// - A builder never writes past its row limit (the screens' kMaxScheduleRows unless another is
//   given): a schedule that would need more rows stops there with the balance still owed.
// - A schedule whose amounts would pass what a double holds ends at its last row that does not
//   (`AmortizeWithinRange`), with the balance still owed.
// - A balance below half a cent counts as paid off (`StillOwing`). The last row's balance is
//   the result of a subtraction and may differ from zero by a rounding residue; such a residue
//   never adds a further row of zeros.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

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
// the last row of `s`), appends rows at `rate`, payment n being `paymentFor(n)`, until the loan
// is paid off, the row limit is reached or a row could not be held.
template <class PaymentRule>
void AmortizeRows(Schedule& s, ScheduleRow carrier, double rate, const PaymentRule& paymentFor) {
  while (StillOwing(carrier.Balance) && !s.AtRowLimit()) {
    carrier.Payment = paymentFor(s.size() + 1);
    ScheduleRow row;
    if (!AmortizeWithinRange(rate, carrier, row)) {
      break;
    }
    s.Append(row);
    carrier = row;
  }
}

// The carrier row a schedule starts from: the whole principal owed, no interest paid yet.
inline ScheduleRow StartOfLoan(double principal) {
  ScheduleRow carrier;
  carrier.Balance = principal;
  return carrier;
}

// The fixed-rate schedule of `loan` paying `paymentFor(n)` as payment n, none (and
// NeverPaysOff) when its regular payment never pays the loan off.
template <class PaymentRule>
Schedule BuildFixedRows(const ScheduleLoan& loan, int rowLimit, const PaymentRule& paymentFor) {
  Schedule s(loan, rowLimit);
  if (NeverPaysOff(loan.Principal, loan.PeriodRate, loan.Payment)) {
    s.SetNeverPaysOff(true);
    return s;
  }
  AmortizeRows(s, StartOfLoan(loan.Principal), loan.PeriodRate, paymentFor);
  return s;
}

// The largest number of payments a count of the screens holds.
constexpr int kMaxPaymentCount = 32767;

// The number of payments of `payment` at `periodRate` that pay off `principal`: the rows the
// schedule with that payment has, its last payment smaller (95000 at 10.5 % a year paying
// 869.01 a month takes 360; 8000 at 7 % paying 150.00 takes 65, the last 11.06). A period rate
// of 0 or below charges no interest. None for a payment of 0 or below, one that does not exceed
// the first period's interest (never paid off), or a count beyond `limit`.
std::optional<int> NumberOfPayments(double principal, double payment, double periodRate,
                                    int limit = kMaxPaymentCount);

// The plain fixed-rate schedule of `loan.LoanAmount` paying `payment` every period at
// `yearlyRate` percent, until the loan is paid off. Reads loan.LoanAmount, loan.PaymentsPerYear
// and loan.TermYears. It leaves in the current loan its period rate and its number of rows as
// the count, unless the payment never pays the loan off (the count then stays as it was). A
// loan of 0 builds no rows (count 0, totals 0).
Schedule BuildStandardSchedule(const FixedLoan& loan, double payment, double yearlyRate,
                               int rowLimit = kMaxScheduleRows);

// The yearly rates of the adjustable-rate loan for years 1 to `termYears` (at least year 1):
// year 1 at arm.ArmInitialRate with arm.ArmFirstPayment as its payment; each later year at the
// year before plus arm.ArmMaxIncrease, but never above arm.ArmRateCap (a first-year rate above
// the cap stays in year 1; year 2 drops to the cap). Payments of years 2 and on are 0, left for
// the builder.
std::vector<ArmYearEntry> SeedArmYears(const ArmLoan& arm, int termYears);

// The adjustable-rate schedule of arm.ArmLoanAmount over `termYears` years (a term below 0 is
// taken as 0) of `paymentsPerYear`, the years seeded by SeedArmYears and every year's payment
// computed, as RebuildArmSchedule does from year 1. It leaves its number of rows in the current
// loan as the count.
Schedule BuildArmSchedule(const ArmLoan& arm, int paymentsPerYear, int termYears,
                          int rowLimit = kMaxScheduleRows);

// Rebuilds the adjustable-rate schedule `s` from `startYear` (1 to its term + 1) on: twelve rows
// per year whatever the payments per year say (they enter only the rate per period and the
// number of remaining payments). Year y runs at the period rate of s.ArmYear(y).Rate; its
// payment is recomputed as the level payment that pays off the balance at the start of year y
// over the remaining term, except for the start year when `keepStartPayment` is true (a payment
// the user typed stays in force for that year). For startYear 1 the balance starts at the
// principal; otherwise balance and interest to date are taken from row 12 * (startYear - 1),
// and the rows before stay as they are. After a payoff the rest of the term is rows of zeros
// and the later years' payments 0.00. The schedule is always 12 * term rows (fewer only when a
// row could not be held or the row limit is reached); with startYear above the term nothing is
// rebuilt.
void RebuildArmSchedule(Schedule& s, int startYear, bool keepStartPayment);

// The fixed-rate schedule of the plain schedule `plain` (its principal, yearly rate and
// payments per year) in which payment numbers firstPayment to lastPayment (both included) are
// `increasedPayment` and all others plain.Loan().Payment, until the loan is paid off; none when
// the regular payment never pays it off. Compared with `interestAtEntry`; leaves nothing in the
// current loan.
Schedule BuildIncreasedSchedule(const Schedule& plain, double increasedPayment, int firstPayment,
                                int lastPayment, double interestAtEntry);

}  // namespace quill
