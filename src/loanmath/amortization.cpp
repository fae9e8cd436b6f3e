#include "loanmath/amortization.h"

#include <algorithm>
#include <vector>

#include "loanmath/formulas.h"

namespace quill {

std::optional<int> NumberOfPayments(double principal, double payment, double periodRate,
                                    int limit) {
  const double rate = std::max(periodRate, 0.0);
  if (!(payment > 0) || NeverPaysOff(principal, rate, payment)) {
    return std::nullopt;
  }
  // The rows of the schedule, counted without keeping them.
  ScheduleRow carrier = StartOfLoan(principal);
  carrier.Payment = payment;
  int count = 0;
  while (StillOwing(carrier.Balance)) {
    if (count == limit) {
      return std::nullopt;
    }
    ScheduleRow row;
    if (!AmortizeWithinRange(rate, carrier, row)) {
      return std::nullopt;
    }
    carrier.Balance = row.Balance;
    carrier.InterestToDate = row.InterestToDate;
    ++count;
  }
  return count;
}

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
  // Each year's period rate and level-payment factor depend on its rate and the payments left,
  // not on the balance: computed ahead, they keep the power off the chain of balances.
  struct YearAhead {
    double rate = 0;
    LevelPaymentFactor factor;  // the default (a payment of 0) when no payments are left
  };
  std::vector<YearAhead> ahead;
  ahead.reserve(static_cast<std::size_t>(years - firstYear + 1));
  for (int y = firstYear; y <= years; ++y) {
    YearAhead& year = ahead.emplace_back();
    year.rate = PeriodRateFor(s.ArmYearAt(y).Rate, perYear);
    // Every year of the term has payments left, so there is always a level payment.
    if (const int left = (years - y + 1) * perYear; left >= 1) {
      year.factor = LevelPaymentFactorFor(year.rate, left);
    }
  }
  ScheduleRow carrier = k == 0 ? StartOfLoan(s.Loan().Principal) : s[k];
  s.KeepRows(k);
  for (int y = firstYear; y <= years; ++y) {
    ArmYearEntry& year = s.ArmYearAt(y);
    const YearAhead& known = ahead[static_cast<std::size_t>(y - firstYear)];
    if (!(keepStartPayment && y == firstYear)) {
      year.Payment = PaymentOf(known.factor, carrier.Balance);
    }
    carrier.Payment = year.Payment;
    for (int month = 1; month <= 12; ++month) {
      ScheduleRow row;
      if (s.AtRowLimit() || !AmortizeWithinRange(known.rate, carrier, row)) {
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
