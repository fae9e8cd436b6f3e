#include "loanmath/amortization.h"

#include <algorithm>
#include <cmath>

#include "loanmath/formulas.h"

namespace quill {

namespace {

// The totals of a fixed-rate schedule of `rows` rows of `principal`.
void SetTotals(ScheduleTables& t, int rows, double principal) {
  t.ScheduleTotalInterest = rows > 0 ? t.Schedule[rows].InterestToDate : 0.0;
  t.ScheduleTotalPaid = t.ScheduleTotalInterest + principal;
}

// The adjustable-rate table holds 85 years; a term outside 0..85 is kept inside it.
int ArmYears(int termYears) { return std::clamp(termYears, 0, kMaxArmYears); }

}  // namespace

void AmortizeOnePayment(double rate, ScheduleRow previous, ScheduleRow& next) {
  next.Interest = RoundCents(previous.Balance * rate);
  if (previous.Payment < previous.Balance) {
    next.Payment = previous.Payment;
  } else {
    next.Payment = previous.Balance + next.Interest;
  }
  next.Principal = next.Payment - next.Interest;
  next.Balance = previous.Balance - next.Principal;
  next.InterestToDate = previous.InterestToDate + next.Interest;
}

bool AmortizeWithinRange(double rate, const ScheduleRow& previous, ScheduleRow& next) {
  if (!std::isfinite(previous.Balance * rate)) {
    return false;
  }
  ScheduleRow row;
  AmortizeOnePayment(rate, previous, row);
  if (!std::isfinite(row.Payment) || !std::isfinite(row.Interest) ||
      !std::isfinite(row.Principal) || !std::isfinite(row.Balance) ||
      !std::isfinite(row.InterestToDate)) {
    return false;
  }
  next = row;
  return true;
}

void BuildStandardSchedule(FixedLoan& loan, ScheduleTables& t, double payment, double yearlyRate) {
  ScheduleRow carrier;
  carrier.Payment = payment;
  carrier.Balance = loan.LoanAmount;
  carrier.InterestToDate = 0.0;
  loan.PeriodRate = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
  int n = 0;
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    ScheduleRow row;
    if (!AmortizeWithinRange(loan.PeriodRate, carrier, row)) {
      break;
    }
    t.Schedule[++n] = row;
    carrier = row;
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleRows = loan.PaymentCount;
  SetTotals(t, n, loan.LoanAmount);
  t.ScheduleBuilt = true;
  t.ScheduleIsArm = false;
}

void SeedArmYears(const ArmLoan& arm, int termYears, ScheduleTables& t) {
  t.ArmYear[1].Rate = arm.ArmInitialRate;
  t.ArmYear[1].Payment = arm.ArmFirstPayment;
  const int years = ArmYears(termYears);
  for (int y = 2; y <= years; ++y) {
    t.ArmYear[y].Rate = t.ArmYear[y - 1].Rate + arm.ArmMaxIncrease;
    if (t.ArmYear[y].Rate > arm.ArmRateCap) {
      t.ArmYear[y].Rate = arm.ArmRateCap;
    }
  }
}

void BuildArmSchedule(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t, int startYear,
                      bool keepStartPayment) {
  const int years = ArmYears(loan.TermYears);
  const int firstYear = std::max(startYear, 1);
  int rows = 12 * years;
  if (firstYear <= years) {
    ScheduleRow carrier;
    int k = 12 * (firstYear - 1);
    if (firstYear == 1) {
      carrier.Balance = arm.ArmLoanAmount;
      carrier.InterestToDate = 0.0;
    } else {
      carrier.Balance = t.Schedule[k].Balance;
      carrier.InterestToDate = t.Schedule[k].InterestToDate;
    }
    for (int y = firstYear; y <= years; ++y) {
      const double yearRate = PeriodRateFor(t.ArmYear[y].Rate, loan.PaymentsPerYear);
      if (!(keepStartPayment && y == firstYear)) {
        t.ArmYear[y].Payment =
            LoanPayment(carrier.Balance, yearRate, (years - y + 1) * loan.PaymentsPerYear);
      }
      carrier.Payment = t.ArmYear[y].Payment;
      for (int month = 1; month <= 12 && rows == 12 * years; ++month) {
        ScheduleRow row;
        if (!AmortizeWithinRange(yearRate, carrier, row)) {
          rows = k;  // the schedule ends with the last row that could be held
          break;
        }
        t.Schedule[++k] = row;
        carrier = row;
      }
      if (rows != 12 * years) {
        break;
      }
    }
  }
  loan.PaymentCount = static_cast<std::int16_t>(rows);
  t.ScheduleRows = loan.PaymentCount;
  SetTotals(t, rows, arm.ArmLoanAmount);
  t.ScheduleBuilt = true;
  t.ScheduleIsArm = true;
}

void BuildIncreasedSchedule(FixedLoan& loan, ScheduleTables& t, double regularPayment,
                            double increasedPayment, int firstPayment, int lastPayment) {
  ScheduleRow carrier;
  carrier.Balance = loan.LoanAmount;
  carrier.InterestToDate = 0.0;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  int n = 0;
  while (StillOwing(carrier.Balance) && n < kMaxScheduleRows) {
    const int next = n + 1;
    carrier.Payment =
        (firstPayment <= next && next <= lastPayment) ? increasedPayment : regularPayment;
    ScheduleRow row;
    if (!AmortizeWithinRange(loan.PeriodRate, carrier, row)) {
      break;
    }
    t.Schedule[++n] = row;
    carrier = row;
  }
  loan.PaymentCount = static_cast<std::int16_t>(n);
  t.ScheduleRows = loan.PaymentCount;
  SetTotals(t, n, loan.LoanAmount);
  t.ScheduleBuilt = true;
}

bool ReuseCurrentSchedule(FixedLoan& loan, const ScheduleTables& t) {
  if (!t.ScheduleBuilt) {
    return false;
  }
  loan.PaymentCount = t.ScheduleRows;
  return true;
}

}  // namespace quill
