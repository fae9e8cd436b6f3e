#include "platform/today.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace quill {

namespace {

// The seconds SOURCE_DATE_EPOCH gives, when it is set to a plain non-negative whole number.
std::optional<std::time_t> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  // strtoll would accept leading blanks and a sign, so the first character must be a digit.
  if (text == nullptr || *text < '0' || *text > '9') {
    return std::nullopt;
  }
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it.
  errno = 0;
  const long long seconds = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') {
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

Date DateOf(const std::tm& t) { return Date{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday}; }

// The years a payment date may have (a tax year's first payment takes 1901 to 9999): a date
// past them would start every dated schedule at a year the date fields cannot hold.
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 9999;

}  // namespace

Date TodayFromClock() {
  std::tm parts{};
  if (const std::optional<std::time_t> fixed = SourceDateEpoch()) {
    if (gmtime_r(&*fixed, &parts) != nullptr) {
      const Date date = DateOf(parts);
      if (date.year >= kFirstYear && date.year <= kLastYear) {
        return date;
      }
    }
  }
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &parts);
  return DateOf(parts);
}

}  // namespace quill
