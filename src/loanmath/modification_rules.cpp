/*
 * Checks proposed loan terms and schedule changes, and words the reason when one is turned down.
 * Each rule tests its conditions in turn and returns the first that fails as text; an empty
 * optional means the value is accepted. The rules keep no state and change nothing, so
 * RaisePayment's two variants can use RaiseRefusal as a plain yes/no test before touching a
 * schedule.
 */
#include "loanmath/modification_rules.h"

#include <cstdio>

namespace quill {

namespace {

std::string NotAPayment(int m, int rows) {
  // Without this an empty schedule would be described with the range "1 to 0".
  if (rows < 1) {
    return "the schedule has no payments";
  }
  return "payment " + std::to_string(m) + " is not a payment of the schedule (1 to " +
         std::to_string(rows) + ")";
}

}  // namespace

std::string ReasonAmount(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

std::string ReasonCount(long count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  // Commas go in from the right, so positions still to be visited don't shift: "1234567" becomes
  // "1234,567", then "1,234,567". Stopping at 0 keeps "100" from gaining a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return (count < 0 ? "-" : "") + digits;
}

Refusal TermRefusal(int termYears, int paymentsPerYear, int rowLimit) {
  const long payments = static_cast<long>(termYears) * paymentsPerYear;
  if (payments < 1) {
    return "a term of " + std::to_string(termYears) + " years has no payments";
  }
  if (payments > rowLimit) {
    return std::to_string(termYears) + " years of " + std::to_string(paymentsPerYear) +
           " payments are more than " + ReasonCount(rowLimit) + " payments";
  }
  return std::nullopt;
}

Refusal ArmPaymentsRefusal(int paymentsPerYear) {
  if (paymentsPerYear != 12) {
    return "the adjustable-rate schedule needs 12 payments a year";
  }
  return std::nullopt;
}

Refusal ArmRefusal(int termYears, int paymentsPerYear) {
  if (termYears < 1 || termYears > kMaxTermYears) {
    return "the adjustable-rate schedule needs a term of 1 to " + std::to_string(kMaxTermYears) +
           " years";
  }
  return ArmPaymentsRefusal(paymentsPerYear);
}

Refusal BiweeklyRefusal(int paymentsPerYear, bool scheduleIsArm) {
  if (scheduleIsArm) {
    return "needs a fixed-rate schedule";
  }
  if (paymentsPerYear != 12) {
    return "needs 12 payments a year";
  }
  return std::nullopt;
}

Refusal RaiseRefusal(const Schedule& s, int m, double newPayment) {
  // Must come before s[m] is read, since m may lie outside the rows.
  if (!s.Contains(m)) {
    return NotAPayment(m, s.size());
  }
  const double payment = s[m].Payment;
  // Written as a negated comparison so that a NaN is refused along with an equal or lower amount.
  if (!(newPayment > payment)) {
    return "payment " + std::to_string(m) + " would be " + ReasonAmount(newPayment) +
           ", not above its " + ReasonAmount(payment);
  }
  return std::nullopt;
}

Refusal IncreasedPaymentRefusal(double increased, double regularPayment) {
  if (!(increased > regularPayment)) {
    return "must be above the payment of " + ReasonAmount(regularPayment);
  }
  return std::nullopt;
}

Refusal IncreasedFirstRefusal(int first, int rows) {
  // A single row is the last one, so it leaves nothing to increase; with 360 rows, first may be 1
  // to 359.
  if (rows < 2) {
    return rows < 1 ? "the schedule has no payments"
                    : "the schedule has no payment before its last";
  }
  if (first < 1 || first >= rows) {
    return "payment " + std::to_string(first) + " is not a payment before the last (1 to " +
           std::to_string(rows - 1) + ")";
  }
  return std::nullopt;
}

Refusal IncreasedLastRefusal(int last, int rows) {
  if (last < 1 || last > rows) {
    return NotAPayment(last, rows);
  }
  return std::nullopt;
}

Refusal IncreasedOrderRefusal(int first, int last) {
  // Equal numbers pass, giving a range of one payment. Whether either number is in the schedule is
  // left to the two rules above.
  if (last < first) {
    return "payment " + std::to_string(last) + " is before the first increased payment " +
           std::to_string(first);
  }
  return std::nullopt;
}

Refusal AcceleratedRefusal(int years, int yearsLimit) {
  // Handled first because a limit of 1 would otherwise produce the impossible range "1 to 0".
  if (yearsLimit < 2) {
    return "the schedule is too short to remove a year from";
  }
  if (years < 1 || years >= yearsLimit) {
    return "must be from 1 to " + std::to_string(yearsLimit - 1) + " years (below the term of " +
           std::to_string(yearsLimit) + ")";
  }
  return std::nullopt;
}

}  // namespace quill
