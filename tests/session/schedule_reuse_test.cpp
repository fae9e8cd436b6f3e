// The schedule screens that reuse the schedule in the table (modify, tax year, and the
// modification screens while the plain schedule is unmodified) keep its rows even when a
// calculator has changed the loan since; they page, print and modify those rows by the
// schedule's own payment count, never by a count a calculator set for another loan.
#include <gtest/gtest.h>

#include "support/session.h"

namespace quill {
namespace {

// Item 8 builds the plain schedule of the default loan (360 rows) and returns to the menu.
const std::string kBuildPlain = OpenItem(8) + "{Esc}{Esc}";
// From item 8, the number-of-payments window at 0 % and a payment of 50.00: 1900 payments.
const std::string kCountBeyondTheTable = OpenItem(5, 8) + "\r0\r50\r{Esc}";

bool PaymentWindowShown(const SessionRun& run) {
  return run.Text(16, 26, 43) == "Monthly Payments: ";
}

TEST(ScheduleReuse, ATermChangedInQualifyingKeepsTheScheduleAndItsCount) {
  // From item 8 to item 1, the term 40 years (480 payments), then item 13: the 360-row schedule
  // is reused, with its own count, and its last page ends at payment 360.
  auto run =
      RunSession(kBuildPlain + OpenItem(1, 8) + "\r\r\r\r40\r{Esc}" + OpenItem(13) + "{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.TermYears, 40);
  EXPECT_FALSE(PaymentWindowShown(*run)) << run->console.Dump();
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->Text(22, 3, 6), " 360") << run->console.Dump();
}

TEST(ScheduleReuse, ACountBeyondTheTableNeverReachesTheScreens) {
  const struct {
    const char* item;
    std::string keys;  // from item 5 into the schedule, past its input windows
  } cases[] = {
      {"tax year", OpenItem(11, 5) + "{Esc}"},
      {"modify payments", OpenItem(13, 5)},
      {"savings payoff", OpenItem(16, 5) + "{Esc}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto run = RunSession(kBuildPlain + kCountBeyondTheTable + c.keys);
    ASSERT_TRUE(run->exhausted);
    // The plain schedule of the default loan stays: 360 payments of 869.01.
    EXPECT_EQ(run->ws.loan.PaymentCount, 360) << run->console.Dump();
    EXPECT_DOUBLE_EQ(run->ws.tables.Schedule[1].Payment, 869.01);
  }
}

TEST(ScheduleReuse, AnAdjustableRateScheduleKeepsItsCountAfterTheBalanceWindow) {
  // Item 10 builds the 360-row adjustable-rate schedule; the balance window then sets 400
  // payments. The modify screen shows the adjustable-rate schedule, whose last page ends at
  // payment 360, not at 400 with forty rows that belong to no schedule.
  auto run = RunSession(OpenItem(10) + "{Esc}" + OpenItem(6, 10) + "\r\r400\r{Esc}" +
                        OpenItem(13, 6) + "{PgUp}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_FALSE(PaymentWindowShown(*run));
  EXPECT_TRUE(run->ws.tables.ScheduleIsArm);
  EXPECT_EQ(run->ws.loan.PaymentCount, 360);
  EXPECT_EQ(run->Text(22, 3, 6), " 360") << run->console.Dump();
}

}  // namespace
}  // namespace quill
