// All working values of one run, grouped by owner: data only. Created in main and passed by
// reference to every screen; every test starts from a fresh one. The windows read these values
// to fill their fields and write each confirmed value straight back; what they keep of the
// screen itself (the image under a window) is their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "loanmath/loan.h"
#include "workspace/closing_costs.h"
#include "workspace/colors.h"

namespace quill {

constexpr double kProgramVersion = 2.04;

struct QualifyingValues {
  double MonthlyGrossIncome = 3500;
  double MonthlyDebtPayments = 250;
  double YearlyPropertyTaxes = 1000;
  double YearlyHomeInsurance = 350;
  double HousingRatio = 0.28;
  double DebtRatio = 0.36;
  double MaxPrincipalInterest = 0;  // results of the qualifying window's last pass
  double MaxDebtPayment = 0;
};

struct ComparisonValues {
  double Loan2Rate = 9.5;
  double Loan2Points = 3;
  double PointsSpreadYears = 8;
  double Loan2Payment = 0;  // loan 2's periodic payment, set by the comparison window
};

struct Dates {
  int TodayYear = 1992;
  int TodayMonth = 3;
  int TodayDay = 5;
  int TodayWeekday = 4;
  int FirstPaymentDay = 1;
  int FirstPaymentMonth = 3;
  int FirstPaymentYear = 1992;
  int PaymentIndex = 1;
};

// The loan-costs window's own inputs: the prepaid finance charges once typed there (until then
// they follow the closing-cost worksheet), the yearly mortgage insurance rate in percent of the
// loan and the monthly association fee.
struct CostValues {
  std::optional<double> PrepaidFinanceCharges;
  double PmiRate = 0.5;
  double AssociationFee = 0;
};

// The schedule built last, kept as a value for the screens that reuse it (modify, tax year,
// savings, the modifications over a plain schedule), and what the screens know of it.
struct ScheduleTables {
  Schedule Last;
  bool ScheduleBuilt = false;
  bool ScheduleModified = false;  // a modification screen was left since the plain build
  bool ModifyMode = false;        // the modify screen is editing the payments in place
};

struct ConfigValues {
  std::string ConfigFileName;
  // Lines 6 and 7 of the configuration file are read and kept so that the file's layout stays
  // as it is, but no screen or printout shows them: the main screen's heading is fixed.
  std::string NameLine1 = "Corvandel";
  std::string NameLine2 = "Dorvanek";
};

struct Workspace {
  FixedLoan loan{95000, 10.5, 30, 12, 360, 0.00875, 869.01};
  ArmLoan arm{95000, 7.0, 2, 13.0, 0};
  ComparisonValues comparison;
  QualifyingValues qualifying;
  ClosingCosts closing;
  CostValues costs;
  SavingsAccount savings{0, 8.5, 0, 0};  // deposit, yearly rate, period rate, interest earned
  ScheduleTables tables;
  Colors colors;
  Dates dates;
  ConfigValues config;
};

}  // namespace quill
