// Speed of the loan formulas and of every schedule builder. Each builder is reported in ns per
// row (the "ns_per_row" counter) next to the floor: the bare amortization recurrence (interest
// rounded to the cent, the final-payment rule, the running totals, one row stored) over the same
// loan, compiled into this same binary. The builders run on a 1024-payment loan so that every
// schedule is as long as the table allows.
#include <benchmark/benchmark.h>

#include <vector>

#include "loanmath/accelerated.h"
#include "loanmath/amortization.h"
#include "loanmath/biweekly.h"
#include "loanmath/formulas.h"
#include "loanmath/loan.h"
#include "loanmath/modify.h"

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
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(NumberOfPayments(principal, payment, rate));
  }
}
BENCHMARK(BM_NumberOfPayments);

void BM_BalanceAfter(benchmark::State& state) {
  double payment = 869.01;
  double rate = 10.5 / 1200;
  int k = 12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(BalanceAfter(payment, rate, k, 360));
  }
}
BENCHMARK(BM_BalanceAfter);

// 95,000.00 at 10.5 % over 1024 monthly payments: every builder fills (nearly) the whole table.
constexpr int kLongTerm = 1024;

FixedLoan LongLoan() {
  FixedLoan loan;
  loan.LoanAmount = 95000;
  loan.YearlyRate = 10.5;
  loan.TermYears = 85;
  loan.PaymentsPerYear = 12;
  loan.PaymentCount = kLongTerm;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  loan.RegularPayment = LoanPayment(loan.LoanAmount, loan.PeriodRate, kLongTerm).value_or(0);
  return loan;
}

// Reports the time of one iteration per row built.
void PerRow(benchmark::State& state, int rows) {
  state.counters["rows"] = rows;
  state.counters["ns_per_row"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain schedule, built once for the benchmarks that modify it.
Schedule PlainLongSchedule() {
  const FixedLoan loan = LongLoan();
  return BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
}

void BM_FloorLoop(benchmark::State& state) {
  std::vector<ScheduleRow> rows;
  rows.reserve(kMaxScheduleRows);
  const FixedLoan loan = LongLoan();
  const double payment = loan.RegularPayment;
  const double rate = loan.PeriodRate;
  int n = 0;
  for (auto _ : state) {
    ScheduleRow previous{payment, 0, 0, loan.LoanAmount, 0};
    rows.clear();
    n = 0;
    while (previous.Balance >= 0.005 && n < kMaxScheduleRows) {
      ScheduleRow row;
      row.Interest = RoundCents(previous.Balance * rate);
      row.Payment = payment < previous.Balance ? payment : previous.Balance + row.Interest;
      row.Principal = row.Payment - row.Interest;
      row.Balance = previous.Balance - row.Principal;
      row.InterestToDate = previous.InterestToDate + row.Interest;
      rows.push_back(row);
      ++n;
      previous = row;
    }
    benchmark::ClobberMemory();
  }
  PerRow(state, n);
}
BENCHMARK(BM_FloorLoop);

void BM_BuildStandardSchedule(benchmark::State& state) {
  const FixedLoan loan = LongLoan();
  int rows = 0;
  for (auto _ : state) {
    const Schedule t = BuildStandardSchedule(loan, loan.RegularPayment, loan.YearlyRate);
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_BuildStandardSchedule);

void BM_BuildIncreasedSchedule(benchmark::State& state) {
  const Schedule plain = PlainLongSchedule();
  const double increased = plain.Loan().Payment + 0.01;
  int rows = 0;
  for (auto _ : state) {
    const Schedule t = BuildIncreasedSchedule(plain, increased, 1, 2, plain.TotalInterest());
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_BuildIncreasedSchedule);

void BM_BuildBiweeklySchedule(benchmark::State& state) {
  const Schedule plain = PlainLongSchedule();
  int rows = 0;
  for (auto _ : state) {
    const Schedule t = BuildBiweeklySchedule(plain);
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_BuildBiweeklySchedule);

void BM_BuildAcceleratedSchedule(benchmark::State& state) {
  const Schedule plain = PlainLongSchedule();
  int rows = 0;
  for (auto _ : state) {
    const Schedule t = BuildAcceleratedSchedule(plain, 1);
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_BuildAcceleratedSchedule);

// The adjustable-rate schedule of the same 95,000.00 over 85 years (1020 rows), its rate rising
// by 0.05 every year from 10.5 (a cap of 15 is never reached): a new rate, and so a new level
// payment, every year of the term.
void BM_BuildArmSchedule(benchmark::State& state) {
  const FixedLoan loan = LongLoan();
  ArmLoan arm;
  arm.ArmLoanAmount = loan.LoanAmount;
  arm.ArmInitialRate = 10.5;
  arm.ArmMaxIncrease = 0.05;
  arm.ArmRateCap = 15;
  int rows = 0;
  for (auto _ : state) {
    const Schedule t = BuildArmSchedule(arm, loan.PaymentsPerYear, loan.TermYears);
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_BuildArmSchedule);

// Raising payment 1 by a cent recomputes every later row from the payments the schedule holds.
// Starting each raise from the plain schedule repeats the very same recompute.
void BM_RaisePaymentRecompute(benchmark::State& state) {
  const Schedule plain = PlainLongSchedule();
  const double regular = plain.Loan().Payment;
  int rows = 0;
  for (auto _ : state) {
    Schedule t = plain;
    RaisePayment(t, 1, regular + 0.01, plain.TotalInterest());
    rows = t.size();
    benchmark::DoNotOptimize(t.TotalInterest());
  }
  PerRow(state, rows);
}
BENCHMARK(BM_RaisePaymentRecompute);

}  // namespace
