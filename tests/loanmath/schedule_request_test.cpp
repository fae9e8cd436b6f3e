// One build for every schedule: the request's modification built on the plain schedule of its
// loan, each value checked by its rule, and no schedule for a loan never paid off or one cut at
// the row limit with money owed.
#include <gtest/gtest.h>

#include "loanmath/accelerated.h"
#include "loanmath/amortization.h"
#include "loanmath/schedule_request.h"

namespace quill {
namespace {

// Without a row limit the request gets the 1,024 rows of the screens; only a test that needs a
// longer schedule has to pass another.
ScheduleRequest DefaultRequest(Modification modification, int rowLimit = kMaxScheduleRows) {
  return ScheduleRequest{95000, 10.5, 30, 12, std::move(modification), rowLimit};
}

TEST(ScheduleRequestTest, TheModificationIsBuiltOnThePlainScheduleOfTheLoan) {
  FixedLoan loan;
  loan.LoanAmount = 95000;
  loan.YearlyRate = 10.5;
  loan.TermYears = 30;
  // The payment of 869.01 is given here by hand, while the request carries none: Build has to work
  // out the same payment from amount, rate and term for the two schedules to agree.
  const Schedule plain = BuildStandardSchedule(loan, 869.01, 10.5);
  const BuildResult built = Build(DefaultRequest(AcceleratedPayments{5}));
  ASSERT_FALSE(built.refused);
  const Schedule expected = BuildAcceleratedSchedule(plain, 5);
  ASSERT_EQ(built.schedule.size(), expected.size());
  EXPECT_EQ(built.schedule.back().Balance, expected.back().Balance);
  EXPECT_DOUBLE_EQ(built.schedule.TotalInterest(), expected.TotalInterest());
  // The saving is measured against the plain schedule, so Build must have taken its interest
  // before applying the modification.
  EXPECT_DOUBLE_EQ(built.schedule.InterestSaved(),
                   plain.TotalInterest() - expected.TotalInterest());

  // A screen that has the plain schedule already takes the same step.
  const BuildResult applied = ApplyModification(plain, AcceleratedPayments{5}, 95000);
  ASSERT_FALSE(applied.refused);
  EXPECT_EQ(applied.schedule.size(), expected.size());
}

TEST(ScheduleRequestTest, EachRefusalNamesTheInputAndTheReason) {
  struct Case {
    ScheduleRequest request;
    RefusedInput input;
    // Zero-based position of the refused entry in a list of changes. Payment 3 set to 900 passes
    // as entry 0, and payment 2 set to 800 is refused as entry 1. Every other case expects 0.
    std::size_t change;
    const char* reason;
  };
  // Reasons are compared as whole strings, so amounts and wording both count. The two schedule
  // refusals follow from cents rounding. 100,000 over 1,020 payments is 98.04, half is 49.02, and
  // 1,024 of those pay 50,196.48, leaving 49,803.52. For 19,660.77 at 20 %, a month's interest of
  // 327.6795 rounds to 327.68, the same as the payment, so the balance never falls.
  const Case cases[] = {
      {{95000, 10.5, 0, 12, NoModification{}},
       RefusedInput::Term,
       0,
       "a term of 0 years has no payments"},
      {{95000, 10.5, 86, 12, NoModification{}},
       RefusedInput::Term,
       0,
       "86 years of 12 payments are more than 1,024 payments"},
      {DefaultRequest(ChangedPayments{
           {{PaymentChange::Kind::Set, 3, 900}, {PaymentChange::Kind::Set, 2, 800}}}),
       RefusedInput::Modifying, 1, "payment 2 would be 800.00, not above its 869.01"},
      {DefaultRequest(IncreasedPayments{869.01, {}, {}}), RefusedInput::Modifying, 0,
       "must be above the payment of 869.01"},
      {DefaultRequest(IncreasedPayments{900, 0, {}}), RefusedInput::IncreasedFirst, 0,
       "payment 0 is not a payment before the last (1 to 359)"},
      {DefaultRequest(AcceleratedPayments{30}), RefusedInput::Modifying, 0,
       "must be from 1 to 29 years (below the term of 30)"},
      {{95000, 10.5, 30, 26, BiweeklyPayments{}},
       RefusedInput::Modifying,
       0,
       "needs 12 payments a year"},
      {{95000, 10.5, 30, 4, ArmModification{7, 2, 13}},
       RefusedInput::Modifying,
       0,
       "the adjustable-rate schedule needs 12 payments a year"},
      {{95000, 10.5, 0, 12, ArmModification{7, 2, 13}},
       RefusedInput::Modifying,
       0,
       "the adjustable-rate schedule needs a term of 1 to 85 years"},
      // 100,000 at 0 % over 85 years, half the payment every two weeks: 2,040 payments, past the
      // screens' 1024 rows.
      {{100000, 0, 85, 12, BiweeklyPayments{}},
       RefusedInput::Schedule,
       0,
       "more than 1,024 payments: 49803.52 is still owed after payment 1,024"},
      {{19660.77, 20, 85, 12, SavingsPayoff{10, 1}},
       RefusedInput::Schedule,
       0,
       "the payment of 327.68 never pays off the loan: it does not exceed the interest of 327.68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const BuildResult built = Build(c.request);
    // This has to be fatal, because the lines below read through refused, which holds nothing when
    // the build succeeds.
    ASSERT_TRUE(built.refused);
    EXPECT_EQ(built.refused->input, c.input);
    EXPECT_EQ(built.refused->change, c.change);
    EXPECT_EQ(built.refused->reason, c.reason);
  }
}

// The loan refused above at 1,024 rows is built in full under the larger limit. 2,039 payments of
// 49.02 make 99,951.78, so payment 2,040 is a smaller one of 48.22 that clears the balance.
TEST(ScheduleRequestTest, ALargerRowLimitBuildsTheWholeSchedule) {
  const BuildResult built =
      Build({100000, 0, 85, 12, BiweeklyPayments{}, kCommandLineScheduleRows});
  ASSERT_FALSE(built.refused);
  EXPECT_EQ(built.schedule.size(), 2040);
  EXPECT_EQ(built.schedule.BalanceLeft(), 0);
  // At a rate of 0 no interest is added, so the payments sum to exactly the amount borrowed.
  EXPECT_DOUBLE_EQ(built.schedule.TotalPaid(), 100000);
}

}  // namespace
}  // namespace quill
