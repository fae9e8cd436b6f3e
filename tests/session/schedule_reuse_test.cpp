// The schedule screens reuse the schedule in the table only while it is one of the current
// payment count: a count that a calculator changed (a term, a number of payments, one beyond
// the table) makes them build the schedule anew instead of paging old rows with the new count.
#include <gtest/gtest.h>

#include "support/session.h"

namespace quill {
namespace {

// Item 8 builds the plain schedule of the default loan (360 rows) and returns to the menu.
constexpr char kBuildPlain[] = "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}\r{Esc}{Esc}";
// From item 8, the number-of-payments window at 0 % and a payment of 50.00: 1900 payments.
constexpr char kCountBeyondTheTable[] = "{Up}{Up}{Up}\r\r0\r50\r{Esc}";

bool PaymentWindowShown(const SessionRun& run) {
  return run.Text(16, 26, 43) == "Monthly Payments: ";
}

TEST(ScheduleReuse, AQualifyingTermWithAnotherCountRebuilds) {
  // From item 8 to item 1, the term 40 years (480 payments), then item 13: the payment window
  // comes first because the 360-row schedule is not one of 480 payments.
  auto run = RunSession(std::string(kBuildPlain) +
                        "{Up}{Up}{Up}{Up}{Up}{Up}{Up}\r\r\r\r\r40\r{Esc}" + "{Up}{Up}{Up}{Up}\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.TermYears, 40);
  EXPECT_TRUE(PaymentWindowShown(*run)) << run->console.Dump();

  // The same term keeps the count, and the schedule is reused.
  auto same = RunSession(std::string(kBuildPlain) +
                         "{Up}{Up}{Up}{Up}{Up}{Up}{Up}\r\r\r\r\r30\r{Esc}" + "{Up}{Up}{Up}{Up}\r");
  ASSERT_TRUE(same->exhausted);
  EXPECT_FALSE(PaymentWindowShown(*same));
  EXPECT_EQ(same->ws.loan.PaymentCount, 360);
}

TEST(ScheduleReuse, ACountBeyondTheTableRebuildsInEveryScheduleThatReuses) {
  const struct {
    const char* item;
    const char* keys;     // from item 5 into the schedule, past its input windows
    double firstPayment;  // of the rebuilt schedule
  } cases[] = {
      // The tax-year screen builds from the payment last computed, 50.00.
      {"tax year", "{Right}{Up}{Up}\r{Esc}", 50.00},
      // The others first run the payment window: 1896 payments of 50.11 (158 years of 12).
      {"modify payments", "{Right}\r{Esc}", 50.11},
      {"increased payments", "{Right}{Down}{Down}\r{Esc}{Esc}", 50.11},
      {"savings payoff", "{Right}{Down}{Down}{Down}\r{Esc}{Esc}", 50.11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto run = RunSession(std::string(kBuildPlain) + kCountBeyondTheTable + c.keys);
    ASSERT_TRUE(run->exhausted);
    EXPECT_EQ(run->ws.loan.PaymentCount, 1024) << run->console.Dump();
    EXPECT_DOUBLE_EQ(run->ws.tables.Schedule[1].Payment, c.firstPayment);
  }
}

TEST(ScheduleReuse, ACountChangedInsideTheTableRebuildsToo) {
  // Item 10 builds the 360-row adjustable-rate schedule; the balance window then sets 400
  // payments (33 years). The modify screen must not page rows 361 to 400 of nothing: it runs the
  // payment window first, which makes the loan 33 years of 12 payments.
  auto run = RunSession(
      "{Right}{Down}\r{Esc}{Left}{Down}{Down}{Down}{Down}\r\r\r400\r{Esc}{Right}{Up}\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->ws.loan.TermYears, 33);
  EXPECT_EQ(run->ws.loan.PaymentCount, 396);
  EXPECT_TRUE(PaymentWindowShown(*run)) << run->console.Dump();
}

}  // namespace
}  // namespace quill
