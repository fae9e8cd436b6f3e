#include "loanmath/amortization.h"

#include <algorithm>

#include "loanmath/formulas.h"

namespace quill {

Schedule BuildStandardSchedule(const FixedLoan& loan, double payment, double yearlyRate,
                               int rowLimit) {
  const double periodRate = PeriodRateFor(yearlyRate, loan.PaymentsPerYear);
  const ScheduleLoan built{.Principal = loan.LoanAmount,
                           .Payment = payment,
                           .YearlyRate = yearlyRate,
                           .PeriodRate = periodRate,
                           .PaymentsPerYear = loan.PaymentsPerYear,
                           .TermYears = loan.TermYears};
  Schedule s = BuildFixedRows(built, rowLimit, [payment](int) { return payment; });
  LoanEffect effect;
  effect.PeriodRate = periodRate;
  if (!s.NeverPaysOff()) {
    effect.PaymentCount = s.size();
  }
  s.SetEffect(effect);
  return s;
}

std::vector<ArmYearEntry> SeedArmYears(const ArmLoan& arm, int termYears) {
  std::vector<ArmYearEntry> years(static_cast<std::size_t>(std::max(termYears, 1)));
  years[0] = ArmYearEntry{arm.ArmInitialRate, arm.ArmFirstPayment};
  for (std::size_t y = 1; y < years.size(); ++y) {
    years[y].Rate = std::min(years[y - 1].Rate + arm.ArmMaxIncrease, arm.ArmRateCap);
  }
  return years;
}

Schedule BuildArmSchedule(const ArmLoan& arm, int paymentsPerYear, int termYears, int rowLimit) {
  const int years = std::max(termYears, 0);
  Schedule s(ScheduleLoan{.Principal = arm.ArmLoanAmount,
                          .PaymentsPerYear = paymentsPerYear,
                          .TermYears = years},
             rowLimit);
  s.SetArmYears(SeedArmYears(arm, years));
  RebuildArmSchedule(s, 1, false);
  LoanEffect effect;
  effect.PaymentCount = s.size();
  s.SetEffect(effect);
  return s;
}

void RebuildArmSchedule(Schedule& s, int startYear, bool keepStartPayment) {
  const int years = std::min(s.Loan().TermYears, s.ArmYears());
  const int perYear = s.Loan().PaymentsPerYear;
  const int firstYear = std::max(startYear, 1);
  if (firstYear > years) {
    return;
  }
  const int k = 12 * (firstYear - 1);
  if (k > s.size()) {
    return;  // the schedule ended before this year: nothing to start from
  }
  ScheduleRow carrier = k == 0 ? StartOfLoan(s.Loan().Principal) : s[k];
  s.KeepRows(k);
  for (int y = firstYear; y <= years; ++y) {
    ArmYearEntry& year = s.ArmYearAt(y);
    const double yearRate = PeriodRateFor(year.Rate, perYear);
    if (!(keepStartPayment && y == firstYear)) {
      // Every year of the term has payments left, so there is always a level payment.
      year.Payment =
          LoanPayment(carrier.Balance, yearRate, (years - y + 1) * perYear).value_or(0.0);
    }
    carrier.Payment = year.Payment;
    for (int month = 1; month <= 12; ++month) {
      ScheduleRow row;
      if (s.AtRowLimit() || !AmortizeWithinRange(yearRate, carrier, row)) {
        return;  // the schedule ends with the last row that could be held
      }
      s.Append(row);
      carrier = row;
    }
  }
}

Schedule BuildIncreasedSchedule(const Schedule& plain, double increasedPayment, int firstPayment,
                                int lastPayment, double interestAtEntry) {
  const double regular = plain.Loan().Payment;
  Schedule s = BuildFixedRows(plain.Loan(), plain.RowLimit(), [=](int n) {
    return firstPayment <= n && n <= lastPayment ? increasedPayment : regular;
  });
  s.CompareWith(interestAtEntry);
  return s;
}

}  // namespace quill
