#include "loanmath/amortization.h"

#include <algorithm>
#include <array>

#include "loanmath/formulas.h"

namespace quill {

void FinishSchedule(ScheduleTables& t, int rows) {
  t.ScheduleRows = static_cast<std::int16_t>(rows);
  t.ScheduleTotalInterest = rows > 0 ? t.Schedule[rows].InterestToDate : 0.0;
  // Nothing is paid on a schedule without rows, whatever was owed.
  t.ScheduleTotalPaid = rows > 0 ? t.ScheduleTotalInterest + t.Loan.Principal : 0.0;
  t.ScheduleBuilt = true;
}

int ScheduleTermYears(const ScheduleTables& t) {
  if (t.Loan.PaymentsPerYear <= 0) {
    return 0;
  }
  return t.ScheduleRows / t.Loan.PaymentsPerYear;
}

void BuildStandardSchedule(FixedLoan& loan, ScheduleTables& t, double payment, double yearlyRate) {
  loan.PeriodRate = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
  t.Loan = ScheduleLoan{.Principal = loan.LoanAmount,
                        .Payment = payment,
                        .YearlyRate = yearlyRate,
                        .PeriodRate = loan.PeriodRate,
                        .PaymentsPerYear = loan.PaymentsPerYear,
                        .TermYears = loan.TermYears};
  BuildFixedRows(t, [payment](int) { return payment; });
  loan.PaymentCount = t.ScheduleRows;
  t.ScheduleIsArm = false;
}

void SeedArmYears(const ArmLoan& arm, int termYears, ScheduleTables& t) {
  t.ArmYear[1].Rate = arm.ArmInitialRate;
  t.ArmYear[1].Payment = arm.ArmFirstPayment;
  const int years = ArmTableYears(termYears);
  for (int y = 2; y <= years; ++y) {
    t.ArmYear[y].Rate = t.ArmYear[y - 1].Rate + arm.ArmMaxIncrease;
    if (t.ArmYear[y].Rate > arm.ArmRateCap) {
      t.ArmYear[y].Rate = arm.ArmRateCap;
    }
  }
}

void BuildArmSchedule(FixedLoan& loan, const ArmLoan& arm, ScheduleTables& t) {
  t.Loan = ScheduleLoan{.Principal = arm.ArmLoanAmount,
                        .PaymentsPerYear = loan.PaymentsPerYear,
                        .TermYears = static_cast<std::int16_t>(ArmTableYears(loan.TermYears))};
  RebuildArmSchedule(t, 1, false);
  loan.PaymentCount = t.ScheduleRows;
}

void RebuildArmSchedule(ScheduleTables& t, int startYear, bool keepStartPayment) {
  const int years = ArmTableYears(t.Loan.TermYears);
  const int perYear = t.Loan.PaymentsPerYear;
  const int firstYear = std::max(startYear, 1);
  int rows = 12 * years;
  if (firstYear <= years) {
    // Each year's period rate and level-payment factor depend on its rate and the payments left,
    // not on the balance: computed ahead, they keep the power off the chain of balances.
    std::array<double, kMaxArmYears + 1> yearRate{};
    std::array<LevelPaymentFactor, kMaxArmYears + 1> factor{};
    for (int y = firstYear; y <= years; ++y) {
      yearRate[y] = PeriodRateFor(t.ArmYear[y].Rate, perYear);
      // Every year of the term has payments left, so there is a level payment; without any
      // (no payments a year) the default factor makes it 0.
      const int left = (years - y + 1) * perYear;
      if (left >= 1) {
        factor[y] = LevelPaymentFactorFor(yearRate[y], left);
      }
    }
    int k = 12 * (firstYear - 1);
    ScheduleRow carrier = k == 0 ? StartOfLoan(t.Loan.Principal) : t.Schedule[k];
    for (int y = firstYear; y <= years && rows == 12 * years; ++y) {
      if (!(keepStartPayment && y == firstYear)) {
        t.ArmYear[y].Payment = PaymentOf(factor[y], carrier.Balance);
      }
      carrier.Payment = t.ArmYear[y].Payment;
      for (int month = 1; month <= 12; ++month) {
        ScheduleRow row;
        if (!AmortizeWithinRange(yearRate[y], carrier, row)) {
          rows = k;  // the schedule ends with the last row that could be held
          break;
        }
        t.Schedule[++k] = row;
        carrier = row;
      }
    }
  }
  FinishSchedule(t, rows);
  t.ScheduleIsArm = true;
}

void BuildIncreasedSchedule(ScheduleTables& t, double increasedPayment, int firstPayment,
                            int lastPayment) {
  const double regular = t.Loan.Payment;
  BuildFixedRows(
      t, [=](int n) { return firstPayment <= n && n <= lastPayment ? increasedPayment : regular; });
}

}  // namespace quill
