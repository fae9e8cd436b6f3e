// The loan records the formulas and the amortization engine work on. Amounts are dollars,
// yearly rates are percentages, period rates fractions.
#pragma once

#include <cstdint>

#include "loanmath/table.h"

namespace quill {

constexpr int kMaxScheduleRows = 1024;
constexpr int kMaxArmYears = 85;

// The current fixed-rate loan.
struct FixedLoan {
  double LoanAmount = 0;
  double YearlyRate = 0;
  std::int16_t TermYears = 0;
  std::int16_t PaymentsPerYear = 12;
  std::int16_t PaymentCount = 0;
  double PeriodRate = 0;
  double RegularPayment = 0;
};

// The adjustable-rate loan.
struct ArmLoan {
  double ArmLoanAmount = 0;
  double ArmInitialRate = 0;
  double ArmMaxIncrease = 0;
  double ArmRateCap = 0;
  double ArmFirstPayment = 0;
};

// The savings account of the savings-payoff schedule: the deposit made with every payment and
// the yearly rate in percent (both typed by the user), and what the builder derives from them.
struct SavingsAccount {
  double MonthlySavings = 0;
  double SavingsRate = 0;
  double SavingsPeriodRate = 0;
  double SavingsInterest = 0;
};

struct ScheduleRow {
  double Payment = 0;
  double Interest = 0;
  double Principal = 0;
  double Balance = 0;
  double InterestToDate = 0;
};

struct ArmYearEntry {
  double Rate = 0;
  double Payment = 0;
};

struct SavingsEntry {
  double ToSavings = 0;
  double SavingsBalance = 0;
};

// The loan a schedule in the table was built for, kept with its rows: whatever reuses the table
// shows, recomputes, prints and sums the schedule by these, whatever has changed in the current
// loan since.
struct ScheduleLoan {
  double Principal = 0;   // the amount amortized (ArmLoanAmount for an adjustable-rate schedule)
  double Payment = 0;     // the regular payment of a fixed-rate schedule
  double YearlyRate = 0;  // percent, of a fixed-rate schedule
  double PeriodRate = 0;  // YearlyRate over PaymentsPerYear periods, as a fraction
  std::int16_t PaymentsPerYear = 12;
  std::int16_t TermYears = 0;  // the term the schedule was built for
};

// The amortization table with its per-year and savings tables, totals and flags. It always
// holds the schedule built last.
struct ScheduleTables {
  Table1<ScheduleRow, kMaxScheduleRows> Schedule;
  Table1<ArmYearEntry, kMaxArmYears> ArmYear;
  Table1<SavingsEntry, kMaxScheduleRows> SavingsTable;
  double ScheduleTotalInterest = 0;
  double ScheduleTotalPaid = 0;
  double InterestSaved = 0;
  // The schedule is rows 1 to ScheduleRows, whatever PaymentCount the current loan has since.
  std::int16_t ScheduleRows = 0;
  ScheduleLoan Loan;
  bool ScheduleBuilt = false;
  bool ScheduleIsArm = false;
  bool ScheduleModified = false;
  bool ModifyMode = false;
};

}  // namespace quill
