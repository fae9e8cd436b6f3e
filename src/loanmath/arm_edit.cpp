#include "loanmath/arm_edit.h"

#include <algorithm>

#include "loanmath/amortization.h"

namespace quill {

namespace {

// Whether `year` is a year of the schedule's term.
bool IsTermYear(const Schedule& s, int year) {
  return year >= 1 && year <= s.Loan().TermYears && s.HasArmYear(year);
}

}  // namespace

ArmRateChange ChangeArmRate(const ArmLoan& arm, Schedule& s, int year, double rate) {
  if (!IsTermYear(s, year) || rate == s.ArmYear(year).Rate) {
    return ArmRateChange::Unchanged;
  }
  if (rate >= arm.ArmRateCap) {
    return ArmRateChange::AtOrAboveCap;
  }
  // The rise is tested as the new rate less the increase against the year before.
  if (year > 1 && rate - arm.ArmMaxIncrease > s.ArmYear(year - 1).Rate) {
    return ArmRateChange::RiseTooLarge;
  }
  s.ArmYearAt(year).Rate = rate;
  const int years = std::min(s.Loan().TermYears, s.ArmYears());
  for (int z = year + 1; z <= years; ++z) {
    const double highest = s.ArmYear(z - 1).Rate + arm.ArmMaxIncrease;
    if (s.ArmYear(z).Rate > highest) {
      s.ArmYearAt(z).Rate = highest;
    }
  }
  RebuildArmSchedule(s, year, false);
  return ArmRateChange::Accepted;
}

bool ChangeArmPayment(Schedule& s, int year, double payment) {
  if (!IsTermYear(s, year) || payment == s.ArmYear(year).Payment) {
    return false;
  }
  s.ArmYearAt(year).Payment = payment;
  RebuildArmSchedule(s, year, true);
  return true;
}

}  // namespace quill
