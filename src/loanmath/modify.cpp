#include "loanmath/modify.h"

#include <algorithm>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"

namespace quill {

namespace {

// Whether typing `newPayment` on line m raises a payment of the schedule.
bool Raises(const FixedLoan& loan, const ScheduleTables& t, int m, double newPayment) {
  return m >= 1 && m <= loan.PaymentCount && m <= kMaxScheduleRows &&
         newPayment > t.Schedule[m].Payment;
}

// The carrier that row m starts from: row m - 1, or the loan itself for the first payment.
ScheduleRow StartOfPayment(const ScheduleTables& t, int m, double principal) {
  ScheduleRow carrier;
  if (m == 1) {
    carrier.Balance = principal;
    carrier.InterestToDate = 0.0;
  } else {
    carrier.Balance = t.Schedule[m - 1].Balance;
    carrier.InterestToDate = t.Schedule[m - 1].InterestToDate;
  }
  return carrier;
}

}  // namespace

bool RaiseFixedPayment(FixedLoan& loan, ScheduleTables& t, int m, double newPayment,
                       double interestAtEntry) {
  if (!Raises(loan, t, m, newPayment)) {
    return false;
  }
  ScheduleRow carrier = StartOfPayment(t, m, loan.LoanAmount);
  carrier.Payment = newPayment;
  int n = m - 1;
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    if (n + 1 > m) {
      // Row n + 1 has not been rewritten yet in this pass: it still holds its old payment.
      carrier.Payment = t.Schedule[n + 1].Payment;
    }
    ScheduleRow row;
    if (!AmortizeWithinRange(loan.PeriodRate, carrier, row)) {
      break;
    }
    t.Schedule[++n] = row;
    carrier = row;
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleRows = loan.PaymentCount;
  t.ScheduleTotalInterest = n > 0 ? t.Schedule[n].InterestToDate : 0.0;
  t.ScheduleTotalPaid = t.ScheduleTotalInterest + loan.LoanAmount;
  t.InterestSaved = interestAtEntry - t.ScheduleTotalInterest;
  return true;
}

bool RaiseArmPayment(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int m,
                     double newPayment, double interestAtEntry) {
  if (!Raises(loan, t, m, newPayment)) {
    return false;
  }
  const int y = (m - 1) / 12 + 1;
  if (y > std::clamp(static_cast<int>(loan.TermYears), 0, kMaxArmYears)) {
    return false;
  }
  const double yearRate = PeriodRateFor(t.ArmYear[y].Rate, loan.PaymentsPerYear);
  ScheduleRow carrier = StartOfPayment(t, m, arm.ArmLoanAmount);
  carrier.Payment = newPayment;
  for (int n = m; n <= 12 * y; ++n) {
    ScheduleRow row;
    if (!AmortizeWithinRange(yearRate, carrier, row)) {
      // The schedule ends with the last row that could be held.
      loan.PaymentCount = static_cast<std::int16_t>(n - 1);
      t.ScheduleRows = loan.PaymentCount;
      t.ScheduleTotalInterest = n > 1 ? t.Schedule[n - 1].InterestToDate : 0.0;
      t.ScheduleTotalPaid = t.ScheduleTotalInterest + arm.ArmLoanAmount;
      t.InterestSaved = interestAtEntry - t.ScheduleTotalInterest;
      return true;
    }
    t.Schedule[n] = row;
    carrier = row;
    carrier.Payment = t.ArmYear[y].Payment;
  }
  BuildArmSchedule(loan, arm, t, y + 1, false);
  t.InterestSaved = interestAtEntry - t.ScheduleTotalInterest;
  return true;
}

bool RaisePayment(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int m,
                  double newPayment, double interestAtEntry) {
  if (t.ScheduleIsArm) {
    return RaiseArmPayment(loan, arm, t, m, newPayment, interestAtEntry);
  }
  return RaiseFixedPayment(loan, t, m, newPayment, interestAtEntry);
}

}  // namespace quill
