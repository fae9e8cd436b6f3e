/*
 * Does the bounds checking, row limiting and totalling of a schedule. Rows, adjustable-rate years
 * and savings entries are numbered from 1 but stored from 0, and lookups by number go through one
 * helper that checks and converts. Totals come from the last row and the stored loan on request.
 */
#include "loanmath/schedule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quill {

namespace {

// With size 360, n = 360 gives index 359, while 0 and 361 throw; with size 0 no n passes.
std::size_t Slot(int n, int size, const char* what) {
  if (n < 1 || n > size) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(n));
  }
  return static_cast<std::size_t>(n - 1);
}

}  // namespace

// A negative limit becomes 0, so the first Append throws.
Schedule::Schedule(const ScheduleLoan& loan, int rowLimit)
    : loan_(loan), rowLimit_(std::max(rowLimit, 0)) {}

const ScheduleRow& Schedule::operator[](int n) const {
  return rows_[Slot(n, size(), "schedule row")];
}

ScheduleRow& Schedule::RowAt(int n) { return rows_[Slot(n, size(), "schedule row")]; }

int Schedule::TermYears() const {
  return loan_.PaymentsPerYear > 0 ? size() / loan_.PaymentsPerYear : 0;
}

double Schedule::TotalInterest() const { return empty() ? 0.0 : back().InterestToDate; }

double Schedule::TotalPaid() const { return empty() ? 0.0 : TotalInterest() + loan_.Principal; }

const ArmYearEntry& Schedule::ArmYear(int y) const {
  return armYears_[Slot(y, ArmYears(), "adjustable-rate year")];
}

ArmYearEntry& Schedule::ArmYearAt(int y) {
  return armYears_[Slot(y, ArmYears(), "adjustable-rate year")];
}

const SavingsEntry& Schedule::Savings(int n) const {
  return savings_[Slot(n, static_cast<int>(savings_.size()), "savings row")];
}

void Schedule::Append(const ScheduleRow& row) {
  if (AtRowLimit()) {
    throw std::length_error("schedule row past the limit of " + std::to_string(rowLimit_));
  }
  rows_.push_back(row);
}

void Schedule::KeepRows(int count) {
  const auto keep = static_cast<std::size_t>(std::clamp(count, 0, size()));
  rows_.resize(keep);
  // Entries are only cut here: resizing a shorter list would add zero entries and make HasSavings
  // true without an account.
  if (savings_.size() > keep) {
    savings_.resize(keep);
  }
}

void Schedule::SetSavingsFigures(double interest, double periodRate) {
  savingsInterest_ = interest;
  savingsPeriodRate_ = periodRate;
}

}  // namespace quill
