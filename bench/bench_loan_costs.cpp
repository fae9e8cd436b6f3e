// The annual percentage rate of a 360-payment loan against one build of its schedule. The APR
// benchmark reports "schedule_builds": how many schedule builds one APR solve costs (the solver
// should stay within about five), measured in the same run on the same loan.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/loan.h"
#include "loanmath/loan_costs.h"

namespace {

using namespace quill;
using Clock = std::chrono::steady_clock;

// The default loan: 95,000.00 at 10.5 % over 360 monthly payments of 869.01.
FixedLoan DefaultLoan() {
  FixedLoan loan;
  loan.LoanAmount = 95000;
  loan.YearlyRate = 10.5;
  loan.TermYears = 30;
  loan.PaymentsPerYear = 12;
  loan.PaymentCount = 360;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.RegularPayment = LoanPayment(loan.LoanAmount, loan.PeriodRate, 360).value_or(0);
  return loan;
}

void BM_BuildSchedule360(benchmark::State& state) {
  const FixedLoan loan = DefaultLoan();
  for (auto _ : state) {
    const Schedule t = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
    benchmark::DoNotOptimize(t.TotalInterest());
  }
}
BENCHMARK(BM_BuildSchedule360);

// The solve alone, on the payments of the built schedule, with the default prepaid charges.
void BM_Apr360(benchmark::State& state) {
  const FixedLoan loan = DefaultLoan();
  const std::vector<double> payments =
      SchedulePayments(BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate));
  double financed = 92150;
  Clock::duration solving{};
  Clock::duration building{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(financed);
    benchmark::DoNotOptimize(ActuarialApr(payments, 12, financed));
    const Clock::time_point solved = Clock::now();
    const Schedule t = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
    benchmark::DoNotOptimize(t.TotalInterest());
    building += Clock::now() - solved;
    solving += solved - start;
  }
  state.counters["schedule_builds"] =
      building.count() > 0 ? static_cast<double>(solving.count()) / building.count() : 0.0;
}
BENCHMARK(BM_Apr360);

}  // namespace
