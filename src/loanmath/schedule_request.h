// One way to build every schedule: a loan and at most one modification of its plain schedule,
// built by `Build`, which checks each value against the rules of modification_rules.h first.
// The schedule screens and the command line both build through here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "loanmath/loan.h"
#include "loanmath/modification_rules.h"

namespace quill {

// The plain schedule of the loan.
struct NoModification {};

// The adjustable-rate schedule of the loan's amount over its term: the first year's rate, the
// most it rises in a year and the cap, all in percent.
struct ArmModification {
  double initialRate = 0;
  double maxIncrease = 0;
  double rateCap = 0;
};

// One payment of the schedule changed by its number, as the modify screen changes it.
struct PaymentChange {
  enum class Kind {
    Add,  // `amount` is added to the payment
    Set,  // `amount` is the payment's new amount
  };
  Kind kind = Kind::Set;
  int number = 0;
  double amount = 0;
};

// Payments changed one after another, in the order of their numbers (changes of the same
// payment in the order given); each must raise the payment as the schedule holds it then.
struct ChangedPayments {
  std::vector<PaymentChange> changes;
};

// `payment` in place of the regular payment from payment `first` to payment `last` (by
// default the first and the last of the plain schedule).
struct IncreasedPayments {
  double payment = 0;
  std::optional<int> first;
  std::optional<int> last;
};

struct AcceleratedPayments {
  int yearsToRemove = 0;
};

struct BiweeklyPayments {};

// A deposit into savings with every payment at a yearly rate in percent; the savings pay the
// loan off once they cover it.
struct SavingsPayoff {
  double deposit = 0;
  double yearlyRate = 0;
};

using Modification =
    std::variant<NoModification, ArmModification, ChangedPayments, IncreasedPayments,
                 AcceleratedPayments, BiweeklyPayments, SavingsPayoff>;

struct ScheduleRequest {
  double amount = 0;
  double yearlyRate = 0;  // percent
  int termYears = 0;
  int paymentsPerYear = 12;
  Modification modification;
  int rowLimit = kMaxScheduleRows;
};

// What a refused request is refused for.
enum class RefusedInput {
  Term,            // the term has no payments, or more than the row limit
  Modifying,       // the modification as a whole (its only value, or the change `change`)
  IncreasedFirst,  // the first increased payment
  IncreasedLast,   // the last increased payment
  Schedule,        // valid values, but no schedule within the limits exists for them
};

struct BuildRefusal {
  RefusedInput input = RefusedInput::Modifying;
  std::size_t change = 0;  // the refused change of ChangedPayments, as given
  std::string reason;
};

// A built schedule, or why the request has none (then `schedule` is what was built before the
// refusal, and is not to be shown).
struct BuildResult {
  Schedule schedule;
  std::optional<BuildRefusal> refused;
};

// Builds the schedule `request` asks for, or tells why it cannot: a value a rule refuses, a
// regular payment that never pays the loan off (RefusedInput::Schedule), or a schedule that reaches
// its row limit with a balance still owed (RefusedInput::Schedule). The schedule's Effect() is what
// it leaves in the current loan (ApplyToCurrentLoan).
BuildResult Build(const ScheduleRequest& request);

// The modification `modification` of the schedule `plain` of a loan of `principal`: the step of
// Build after the plain schedule, for a screen that starts from the schedule it has (the
// savings payoff also from an adjustable-rate one). NoModification gives `plain` back;
// ArmModification is refused, as is a value a rule refuses (`schedule` is `plain` then).
BuildResult ApplyModification(const Schedule& plain, const Modification& modification,
                              double principal);

}  // namespace quill
