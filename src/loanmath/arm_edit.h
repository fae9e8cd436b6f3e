// Changing one year of an adjustable-rate schedule: the year's rate or the year's
// payment, followed by the rebuild of that year and the years after.
#pragma once

#include "loanmath/loan.h"

namespace quill {

enum class ArmRateChange {
  Unchanged,     // the typed rate is the year's rate already: nothing happens, no sound
  AtOrAboveCap,  // refused: only rates below arm.ArmRateCap are taken
  RiseTooLarge,  // refused: more than arm.ArmMaxIncrease above the year before
  Accepted,      // stored, later years lowered where needed, schedule rebuilt from `year`
};

// The rate `rate` typed for `year` (1 to the schedule's term). A refused rate changes nothing.
// An accepted one becomes the year's rate; each later year whose rate now rises by more than
// the maximum increase over the year before is lowered to the year before plus that increase
// (later rates are never raised), and RebuildArmSchedule(s, year, false) recomputes the
// payments of `year` and every later year. There is no lower bound: zero and negative rates are
// taken.
ArmRateChange ChangeArmRate(const ArmLoan& arm, Schedule& s, int year, double rate);

// The payment `payment` typed for `year`. When it differs from the year's payment it becomes
// the year's payment (never refused) and RebuildArmSchedule(s, year, true) keeps it for that
// year and recomputes the later years from the balance it leaves; returns whether it changed.
bool ChangeArmPayment(Schedule& s, int year, double payment);

}  // namespace quill
