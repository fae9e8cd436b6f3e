#include "platform/today.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quill {
namespace {

// SOURCE_DATE_EPOCH fixes today's date only where a payment date can follow it: a moment past
// 9999 (the largest time_t reaches the year 2^31 - 1, whose dates overflow a year later) is the
// clock's date instead.
TEST(Today, SourceDateEpochWithinThePaymentYearsOnly) {
  const struct {
    const char* epoch;
    int year;  // 0: the clock's date, whatever it is today
    int month;
    int day;
  } cases[] = {
      {"86400", 1970, 1, 2},     {"253402300799", 9999, 12, 31},  // the last second of 9999
      {"253402300800", 0, 0, 0}, {"67767976233316800", 0, 0, 0}, {"9223372036854775807", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch);
    setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    const Date today = TodayFromClock();
    if (c.year != 0) {
      EXPECT_EQ(today.year, c.year);
      EXPECT_EQ(today.month, c.month);
      EXPECT_EQ(today.day, c.day);
    } else {
      EXPECT_GE(today.year, 1901);
      EXPECT_LE(today.year, 9999);
    }
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
}  // namespace quill
