// The titles the schedule screens show at their top and print on every page: one place for the
// screens and for the command line, which prints the same reports.
#pragma once

namespace quill {

inline constexpr char kAmortizationTitle[] = "Amortization Schedule";
inline constexpr char kArmAmortizationTitle[] = "Adjustable Rate Amortization";
inline constexpr char kTaxYearTitle[] = "Interest Paid in Tax Year";
inline constexpr char kAcceleratedTitle[] = " Accelerated Payment Schedule ";
inline constexpr char kModifiedTitle[] = "Modified Payment Schedule";
inline constexpr char kBiweeklyTitle[] = "Bi-Weekly Payment Schedule";
inline constexpr char kIncreasedTitle[] = " Increased Payment Schedule ";
inline constexpr char kSavingsTitle[] = " Pay Extra into Savings to Payoff Loan ";

// The tax-year printout is titled after the schedule it lists.
inline constexpr char kArmScheduleTitle[] = "Adjustable Rate Amortization Schedule";

}  // namespace quill
