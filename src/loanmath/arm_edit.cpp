#include "loanmath/arm_edit.h"

#include <algorithm>

#include "loanmath/amortization.h"

namespace quill {

namespace {

// The years of the adjustable-rate table that the schedule's term covers.
int ArmTermYears(const ScheduleTables& t) { return ArmTableYears(t.Loan.TermYears); }

}  // namespace

ArmRateChange ChangeArmRate(const ArmLoan& arm, ScheduleTables& t, int year, double rate) {
  const int years = ArmTermYears(t);
  if (year < 1 || year > years || rate == t.ArmYear[year].Rate) {
    return ArmRateChange::Unchanged;
  }
  if (rate >= arm.ArmRateCap) {
    return ArmRateChange::AtOrAboveCap;
  }
  // The rise is tested as the new rate less the increase against the year before.
  if (year > 1 && rate - arm.ArmMaxIncrease > t.ArmYear[year - 1].Rate) {
    return ArmRateChange::RiseTooLarge;
  }
  t.ArmYear[year].Rate = rate;
  for (int z = year + 1; z <= years; ++z) {
    const double highest = t.ArmYear[z - 1].Rate + arm.ArmMaxIncrease;
    if (t.ArmYear[z].Rate > highest) {
      t.ArmYear[z].Rate = highest;
    }
  }
  RebuildArmSchedule(t, year, false);
  return ArmRateChange::Accepted;
}

bool ChangeArmPayment(ScheduleTables& t, int year, double payment) {
  if (year < 1 || year > ArmTermYears(t) || payment == t.ArmYear[year].Payment) {
    return false;
  }
  t.ArmYear[year].Payment = payment;
  RebuildArmSchedule(t, year, true);
  return true;
}

}  // namespace quill
