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

BuildRefusal Refused(RequestPart part, std::string reason, std::size_t change = 0) {
  return BuildRefusal{part, change, std::move(reason)};
}

std::optional<BuildRefusal> Refused(RequestPart part, const Refusal& reason) {
  if (!reason) {
    return std::nullopt;
  }
  return Refused(part, *reason);
}

std::optional<BuildRefusal> Change(const ChangedPayments& changed, BuildTarget& target) {
  ScheduleTables& t = target.tables;
  std::vector<std::size_t> order(changed.changes.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&changed](std::size_t a, std::size_t b) {
    return changed.changes[a].number < changed.changes[b].number;
  });
  const double interestAtEntry = t.ScheduleTotalInterest;
  t.InterestSaved = 0;
  for (const std::size_t i : order) {
    const PaymentChange& change = changed.changes[i];
    const int m = change.number;
    double newPayment = change.amount;
    if (change.kind == PaymentChange::Kind::Add && IsScheduleRow(t, m)) {
      newPayment += t.Schedule[m].Payment;
    }
    if (const Refusal refused = RaiseRefusal(t, m, newPayment)) {
      return Refused(RequestPart::Modifying, *refused, i);
    }
    RaisePayment(t, m, newPayment, interestAtEntry);
  }
  return std::nullopt;
}

std::optional<BuildRefusal> Increase(const IncreasedPayments& increased, BuildTarget& target) {
  ScheduleTables& t = target.tables;
  const int rows = t.ScheduleRows;
  if (auto refused = Refused(RequestPart::Modifying,
                             IncreasedPaymentRefusal(increased.payment, t.Loan.Payment))) {
    return refused;
  }
  const int first = increased.first.value_or(1);
  if (increased.first) {
    if (auto refused = Refused(RequestPart::IncreasedFirst, IncreasedFirstRefusal(first, rows))) {
      return refused;
    }
  }
  const int last = increased.last.value_or(rows);
  if (auto refused = Refused(RequestPart::IncreasedLast, IncreasedLastRefusal(last, first, rows))) {
    return refused;
  }
  const double interestAtEntry = t.ScheduleTotalInterest;
  BuildIncreasedSchedule(t, increased.payment, first, last);
  t.InterestSaved = interestAtEntry - t.ScheduleTotalInterest;
  return std::nullopt;
}

// The regular payment of the plain schedule in the table does not pay the loan off.
std::optional<BuildRefusal> NeverPaidOff(const ScheduleTables& t) {
  const ScheduleLoan& loan = t.Loan;
  if (t.ScheduleRows > 0 || !NeverPaysOff(loan.Principal, loan.PeriodRate, loan.Payment)) {
    return std::nullopt;
  }
  return Refused(RequestPart::Schedule,
                 "the payment of " + ReasonAmount(loan.Payment) +
                     " never pays off the loan: it does not exceed the interest of " +
                     ReasonAmount(RoundCents(loan.Principal * loan.PeriodRate)));
}

// A schedule that stops at its row limit with money still owed.
std::optional<BuildRefusal> CutAtRowLimit(const ScheduleTables& t, int rowLimit) {
  const int rows = t.ScheduleRows;
  if (rows < rowLimit || rows < 1 || !StillOwing(t.Schedule[rows].Balance)) {
    return std::nullopt;
  }
  return Refused(RequestPart::Schedule, "more than " + ReasonCount(rowLimit) +
                                            " payments: " + ReasonAmount(t.Schedule[rows].Balance) +
                                            " is still owed after payment " +
                                            ReasonCount(rowLimit));
}

}  // namespace

std::optional<BuildRefusal> ApplyModification(const Modification& modification,
                                              BuildTarget target) {
  ScheduleTables& t = target.tables;
  if (const auto* changed = std::get_if<ChangedPayments>(&modification)) {
    return Change(*changed, target);
  }
  if (const auto* increased = std::get_if<IncreasedPayments>(&modification)) {
    return Increase(*increased, target);
  }
  if (const auto* accelerated = std::get_if<AcceleratedPayments>(&modification)) {
    if (auto refused =
            Refused(RequestPart::Modifying,
                    AcceleratedRefusal(accelerated->yearsToRemove, AcceleratedYearsLimit(t)))) {
      return refused;
    }
    BuildAcceleratedSchedule(t, accelerated->yearsToRemove);
    return std::nullopt;
  }
  if (std::holds_alternative<BiweeklyPayments>(modification)) {
    if (auto refused = Refused(RequestPart::Modifying,
                               BiweeklyRefusal(target.loan.PaymentsPerYear, t.ScheduleIsArm))) {
      return refused;
    }
    BuildBiweeklySchedule(target.loan, t);
    return std::nullopt;
  }
  if (const auto* savings = std::get_if<SavingsPayoff>(&modification)) {
    target.savings.MonthlySavings = savings->deposit;
    target.savings.SavingsRate = savings->yearlyRate;
    BuildSavingsSchedule(target.loan, target.savings, t);
  }
  return std::nullopt;
}

std::optional<BuildRefusal> Build(const ScheduleRequest& request, BuildTarget target) {
  FixedLoan& loan = target.loan;
  ScheduleTables& t = target.tables;
  loan.LoanAmount = request.amount;
  loan.YearlyRate = request.yearlyRate;
  loan.TermYears = static_cast<std::int16_t>(request.termYears);
  loan.PaymentsPerYear = static_cast<std::int16_t>(request.paymentsPerYear);
  if (const auto* arm = std::get_if<ArmModification>(&request.modification)) {
    if (auto refused = Refused(RequestPart::Modifying,
                               ArmRefusal(request.termYears, request.paymentsPerYear))) {
      return refused;
    }
    target.arm.ArmLoanAmount = request.amount;
    target.arm.ArmInitialRate = arm->initialRate;
    target.arm.ArmMaxIncrease = arm->maxIncrease;
    target.arm.ArmRateCap = arm->rateCap;
    SeedArmYears(target.arm, request.termYears, t);
    BuildArmSchedule(loan, target.arm, t);
    return CutAtRowLimit(t, request.rowLimit);
  }
  if (auto refused =
          Refused(RequestPart::Term, TermRefusal(request.termYears, request.paymentsPerYear,
                                                 std::min(request.rowLimit, kMaxScheduleRows)))) {
    return refused;
  }
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.PaymentCount = PaymentCountFor(loan.TermYears, loan.PaymentsPerYear);
  loan.RegularPayment =
      LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount).value_or(0);
  BuildStandardSchedule(loan, t, loan.RegularPayment, loan.YearlyRate);
  if (auto refused = ApplyModification(request.modification, target)) {
    return refused;
  }
  if (auto refused = NeverPaidOff(t)) {
    return refused;
  }
  return CutAtRowLimit(t, std::min(request.rowLimit, kMaxScheduleRows));
}

}  // namespace quill
