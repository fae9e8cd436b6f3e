// Speed of the loan formulas and of one full plain schedule (the default loan, 360 rows).
#include <benchmark/benchmark.h>

#include <memory>

#include "loanmath/amortization.h"
#include "loanmath/formulas.h"
#include "loanmath/loan.h"

namespace {

using namespace quill;

void BM_LoanPayment(benchmark::State& state) {
  double principal = 95000;
  double rate = 10.5 / 1200;
  int count = 360;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(rate);
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(LoanPayment(principal, rate, count));
  }
}
BENCHMARK(BM_LoanPayment);

void BM_NumberOfPayments(benchmark::State& state) {
  double principal = 95000;
  double payment = 869.01;
  double rate = 10.5 / 1200;
  bool bell = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(NumberOfPayments(principal, payment, rate, bell));
  }
}
BENCHMARK(BM_NumberOfPayments);

void BM_BalanceAfter(benchmark::State& state) {
  double payment = 869.01;
  double rate = 10.5 / 1200;
  int k = 12;
  bool bell = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(BalanceAfter(payment, rate, k, 360, bell));
  }
}
BENCHMARK(BM_BalanceAfter);

void BM_BuildStandardSchedule360(benchmark::State& state) {
  auto tables = std::make_unique<ScheduleTables>();
  FixedLoan loan;
  loan.LoanAmount = 95000;
  loan.YearlyRate = 10.5;
  loan.TermYears = 30;
  loan.PaymentsPerYear = 12;
  const double payment = LoanPayment(95000, PeriodRateFor(10.5, 12), 360);
  for (auto _ : state) {
    BuildStandardSchedule(loan, *tables, payment, loan.YearlyRate);
    benchmark::DoNotOptimize(tables->ScheduleTotalInterest);
    benchmark::ClobberMemory();
  }
  if (loan.PaymentCount != 360) {
    state.SkipWithError("the default loan did not build 360 rows");
  }
}
BENCHMARK(BM_BuildStandardSchedule360);

}  // namespace
