// A schedule as a value: its rows (as many as it needs, up to the row limit it was built with),
// the loan it was built for and its totals. Every builder of this folder returns one; nothing
// of a schedule lives anywhere else, so its figures always belong to its rows.
//
// Rows are numbered from 1, as the program numbers payments. The totals are worked out from
// the rows whenever they are asked for, so no total can be left behind by a later change.
#pragma once

#include <optional>
#include <vector>

#include "loanmath/limits.h"

namespace quill {

struct ScheduleRow {
  double Payment = 0;
  double Interest = 0;
  double Principal = 0;
  double Balance = 0;
  double InterestToDate = 0;
};

// One year of an adjustable-rate schedule: its yearly rate in percent and its payment.
struct ArmYearEntry {
  double Rate = 0;
  double Payment = 0;
};

// The savings account beside one payment of a savings-payoff schedule.
struct SavingsEntry {
  double ToSavings = 0;
  double SavingsBalance = 0;
};

// The loan a schedule was built for. Whatever shows, recomputes, prints or sums a schedule goes
// by these, whatever has changed in the current loan since.
struct ScheduleLoan {
  double Principal = 0;   // the amount amortized (ArmLoanAmount for an adjustable-rate schedule)
  double Payment = 0;     // the regular payment of a fixed-rate schedule
  double YearlyRate = 0;  // percent, of a fixed-rate schedule
  double PeriodRate = 0;  // YearlyRate over PaymentsPerYear periods, as a fraction
  int PaymentsPerYear = 12;
  int TermYears = 0;  // the term the schedule was built for
};

// What a build leaves in the current loan: the count of payments and the period rate, each
// only where the build determines one. Applied by ApplyToCurrentLoan.
struct LoanEffect {
  std::optional<int> PaymentCount;
  std::optional<double> PeriodRate;
};

class Schedule {
 public:
  Schedule() = default;
  explicit Schedule(const ScheduleLoan& loan, int rowLimit = kMaxScheduleRows);

  // --- rows -------------------------------------------------------------------------------
  int size() const { return static_cast<int>(rows_.size()); }
  bool empty() const { return rows_.empty(); }
  // Whether payment n is a row of the schedule (1 to size()).
  bool Contains(int n) const { return n >= 1 && n <= size(); }
  // Row n (1 to size()); any other n throws std::out_of_range.
  const ScheduleRow& operator[](int n) const;
  const ScheduleRow& back() const { return rows_.back(); }
  std::vector<ScheduleRow>::const_iterator begin() const { return rows_.begin(); }
  std::vector<ScheduleRow>::const_iterator end() const { return rows_.end(); }
  // The most rows the schedule may have; a build that needs more stops there.
  int RowLimit() const { return rowLimit_; }
  bool AtRowLimit() const { return size() >= rowLimit_; }

  // --- the loan and its totals ------------------------------------------------------------
  const ScheduleLoan& Loan() const { return loan_; }
  // The term in whole years of the rows: size() over the payments per year (0 without any).
  int TermYears() const;
  // The interest of the last row to date; 0 without rows.
  double TotalInterest() const;
  // The total interest plus the principal paid off; 0 without rows (nothing is paid).
  double TotalPaid() const;
  // The total interest of the schedule this one was compared with, less its own: what a
  // modification saved. 0 for a schedule compared with nothing.
  double InterestSaved() const { return ComparedInterest() - TotalInterest(); }
  double ComparedInterest() const { return comparedInterest_.value_or(TotalInterest()); }
  // The balance still owed after the last row (the principal when there are no rows).
  double BalanceLeft() const { return empty() ? loan_.Principal : back().Balance; }
  // Whether the regular payment does not exceed the interest it must cover: the loan could
  // never be paid off, and the schedule has no rows.
  bool NeverPaysOff() const { return neverPaysOff_; }
  // What the build leaves in the current loan.
  const LoanEffect& Effect() const { return effect_; }

  // --- an adjustable-rate schedule's years ------------------------------------------------
  bool IsArm() const { return !armYears_.empty(); }
  int ArmYears() const { return static_cast<int>(armYears_.size()); }
  bool HasArmYear(int y) const { return y >= 1 && y <= ArmYears(); }
  const ArmYearEntry& ArmYear(int y) const;

  // --- a savings-payoff schedule's account ------------------------------------------------
  bool HasSavings() const { return !savings_.empty(); }
  // The account beside payment n (1 to size()); throws for any other n.
  const SavingsEntry& Savings(int n) const;
  double SavingsInterest() const { return savingsInterest_; }
  double SavingsPeriodRate() const { return savingsPeriodRate_; }

  // --- building: the builders of loanmath write a schedule through these ------------------
  void Append(const ScheduleRow& row);
  // Row n (1 to size()) to rewrite in place.
  ScheduleRow& RowAt(int n);
  // Keeps rows 1 to `count` (and their savings entries); count is taken within 0 to size().
  void KeepRows(int count);
  void SetLoan(const ScheduleLoan& loan) { loan_ = loan; }
  void SetNeverPaysOff(bool never) { neverPaysOff_ = never; }
  void CompareWith(double interest) { comparedInterest_ = interest; }
  void SetEffect(const LoanEffect& effect) { effect_ = effect; }
  // The years 1 to years.size() of an adjustable-rate schedule.
  void SetArmYears(std::vector<ArmYearEntry> years) { armYears_ = std::move(years); }
  ArmYearEntry& ArmYearAt(int y);
  void AppendSavings(const SavingsEntry& entry) { savings_.push_back(entry); }
  void SetSavingsFigures(double interest, double periodRate);

 private:
  ScheduleLoan loan_;
  int rowLimit_ = kMaxScheduleRows;
  std::vector<ScheduleRow> rows_;
  std::vector<ArmYearEntry> armYears_;
  std::vector<SavingsEntry> savings_;
  std::optional<double> comparedInterest_;
  double savingsInterest_ = 0;
  double savingsPeriodRate_ = 0;
  bool neverPaysOff_ = false;
  LoanEffect effect_;
};

}  // namespace quill
