/*
 * Turns a loan request into a finished schedule or a refusal with its reason. Build sends
 * adjustable-rate requests down a path of their own; for the others it makes a plain fixed-rate
 * schedule, which ApplyModification then changes. The first rule that refuses a value ends the
 * build. The outcome is checked last, in Build alone, so a direct call to ApplyModification does
 * not test whether the loan is paid off.
 */
#include "loanmath/schedule_request.h"

#include <algorithm>

#include "loanmath/accelerated.h"
#include "loanmath/amortization.h"
#include "loanmath/biweekly.h"
#include "loanmath/formulas.h"
#include "loanmath/modify.h"
#include "loanmath/savings.h"

namespace quill {

namespace {

BuildResult Refused(Schedule schedule, RefusedInput input, std::string reason,
                    std::size_t change = 0) {
  return BuildResult{std::move(schedule), BuildRefusal{input, change, std::move(reason)}};
}

// Sorts positions rather than the changes themselves, so a refusal can still name the change as it
// was given. Changes to payments 24, 12 and 24 run in the order 1, 0, 2; the stable sort keeps the
// two for payment 24 in their given order.
BuildResult Change(const Schedule& plain, const ChangedPayments& changed) {
  std::vector<std::size_t> order(changed.changes.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&changed](std::size_t a, std::size_t b) {
    return changed.changes[a].number < changed.changes[b].number;
  });
  Schedule s = plain;
  // Taken once from the plain schedule, so every raise is handed the same starting interest, not
  // one altered by the raises before it.
  const double interestAtEntry = plain.TotalInterest();
  s.CompareWith(interestAtEntry);
  for (const std::size_t i : order) {
    const PaymentChange& change = changed.changes[i];
    const int m = change.number;
    double newPayment = change.amount;
    // Reads s, not plain, so a second Add builds on the first: 500 plus 100 makes 600, and 50 more
    // makes 650. The Contains test comes first because s[m] throws for a row that does not exist;
    // the bare amount then goes to the rule below.
    if (change.kind == PaymentChange::Kind::Add && s.Contains(m)) {
      newPayment += s[m].Payment;
    }
    if (const Refusal refused = RaiseRefusal(s, m, newPayment)) {
      return Refused(std::move(s), RefusedInput::Modifying, *refused, i);
    }
    RaisePayment(s, m, newPayment, interestAtEntry);
  }
  return {std::move(s), std::nullopt};
}

BuildResult Increase(const Schedule& plain, const IncreasedPayments& increased) {
  const int rows = plain.size();
  if (const Refusal refused = IncreasedPaymentRefusal(increased.payment, plain.Loan().Payment)) {
    return Refused(plain, RefusedInput::Modifying, *refused);
  }
  const int first = increased.first.value_or(1);
  if (increased.first) {
    if (const Refusal refused = IncreasedFirstRefusal(first, rows)) {
      return Refused(plain, RefusedInput::IncreasedFirst, *refused);
    }
  }
  // Unlike the first payment, the last is checked even when it is the default, so a schedule
  // without rows passes 0 to the rule.
  const int last = increased.last.value_or(rows);
  if (const Refusal refused = IncreasedLastRefusal(last, rows)) {
    return Refused(plain, RefusedInput::IncreasedLast, *refused);
  }
  // Compares the two ends once each has passed its own rule; a reversed range such as 20 to 10 is
  // reported against the last payment.
  if (const Refusal refused = IncreasedOrderRefusal(first, last)) {
    return Refused(plain, RefusedInput::IncreasedLast, *refused);
  }
  return {BuildIncreasedSchedule(plain, increased.payment, first, last, plain.TotalInterest()),
          std::nullopt};
}

// A schedule whose regular payment never pays the loan off, or that stops at its row limit
// with money still owed, is no answer.
BuildResult Checked(Schedule s) {
  const ScheduleLoan& loan = s.Loan();
  if (s.NeverPaysOff()) {
    // The reason is finished before s is moved: loan refers into s, and the order in which call
    // arguments are evaluated is not fixed. The interest quoted is that of one period on the full
    // principal, so 100,000 at 0.005 gives 500.
    std::string reason = "the payment of " + ReasonAmount(loan.Payment) +
                         " never pays off the loan: it does not exceed the interest of " +
                         ReasonAmount(RoundCents(loan.Principal * loan.PeriodRate));
    return Refused(std::move(s), RefusedInput::Schedule, std::move(reason));
  }
  // Both tests are needed: a loan paid off exactly in its last permitted row is at the limit but
  // owes nothing.
  if (s.AtRowLimit() && StillOwing(s.BalanceLeft())) {
    std::string reason = "more than " + ReasonCount(s.RowLimit()) +
                         " payments: " + ReasonAmount(s.BalanceLeft()) +
                         " is still owed after payment " + ReasonCount(s.size());
    return Refused(std::move(s), RefusedInput::Schedule, std::move(reason));
  }
  return {std::move(s), std::nullopt};
}

}  // namespace

// The variant holds one alternative, so at most one branch below is taken, and NoModification
// falls through to the final return.
BuildResult ApplyModification(const Schedule& plain, const Modification& modification,
                              double principal) {
  if (const auto* changed = std::get_if<ChangedPayments>(&modification)) {
    return Change(plain, *changed);
  }
  if (const auto* increased = std::get_if<IncreasedPayments>(&modification)) {
    return Increase(plain, *increased);
  }
  if (const auto* accelerated = std::get_if<AcceleratedPayments>(&modification)) {
    const Refusal refused =
        AcceleratedRefusal(accelerated->yearsToRemove, AcceleratedYearsLimit(plain));
    if (refused) {
      return Refused(plain, RefusedInput::Modifying, *refused);
    }
    return {BuildAcceleratedSchedule(plain, accelerated->yearsToRemove), std::nullopt};
  }
  if (std::holds_alternative<BiweeklyPayments>(modification)) {
    if (const Refusal refused = BiweeklyRefusal(plain.Loan().PaymentsPerYear, plain.IsArm())) {
      return Refused(plain, RefusedInput::Modifying, *refused);
    }
    return {BuildBiweeklySchedule(plain), std::nullopt};
  }
  if (const auto* savings = std::get_if<SavingsPayoff>(&modification)) {
    SavingsAccount account;
    account.MonthlySavings = savings->deposit;
    account.SavingsRate = savings->yearlyRate;
    // Here principal only decides whether the savings build starts; the balances it works with
    // come from the rows of plain.
    return {BuildSavingsSchedule(plain, account, principal), std::nullopt};
  }
  // Build handles this alternative before it gets here, so only a direct call meets this refusal.
  if (std::holds_alternative<ArmModification>(modification)) {
    return Refused(plain, RefusedInput::Modifying, "is not a change of a fixed-rate schedule");
  }
  return {plain, std::nullopt};
}

BuildResult Build(const ScheduleRequest& request) {
  if (const auto* arm = std::get_if<ArmModification>(&request.modification)) {
    if (const Refusal refused = ArmRefusal(request.termYears, request.paymentsPerYear)) {
      return Refused(Schedule(), RefusedInput::Modifying, *refused);
    }
    // The request's yearlyRate plays no part here; the rates come from the modification.
    const ArmLoan loan{.ArmLoanAmount = request.amount,
                       .ArmInitialRate = arm->initialRate,
                       .ArmMaxIncrease = arm->maxIncrease,
                       .ArmRateCap = arm->rateCap};
    return Checked(
        BuildArmSchedule(loan, request.paymentsPerYear, request.termYears, request.rowLimit));
  }
  // Must stay ahead of the payment calculation, which dereferences its result without a test and
  // takes its count from these values: 30 years of 12 payments give 360.
  if (const Refusal refused =
          TermRefusal(request.termYears, request.paymentsPerYear, request.rowLimit)) {
    return Refused(Schedule(), RefusedInput::Term, *refused);
  }
  FixedLoan loan;
  loan.LoanAmount = request.amount;
  loan.YearlyRate = request.yearlyRate;
  loan.TermYears = static_cast<std::int16_t>(request.termYears);
  loan.PaymentsPerYear = static_cast<std::int16_t>(request.paymentsPerYear);
  const double payment =
      *LoanPayment(loan.LoanAmount, PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear),
                   request.termYears * request.paymentsPerYear);
  const Schedule plain = BuildStandardSchedule(loan, payment, loan.YearlyRate, request.rowLimit);
  BuildResult modified = ApplyModification(plain, request.modification, request.amount);
  // A refusal goes back untouched, so its own reason is not replaced by one about the schedule it
  // carries.
  if (modified.refused) {
    return modified;
  }
  // Checking after the modification lets a plain schedule that stops at its row limit still
  // succeed when the change pays it off in time.
  return Checked(std::move(modified.schedule));
}

}  // namespace quill
