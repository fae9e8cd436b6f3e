/*
 * Does the day counting and date stepping behind yearly interest figures. FirstFullTaxYear derives
 * the days between payments, and NextPaymentDate uses that step whenever there are not 12 payments
 * a year. Both take month lengths from DaysInMonthOf, so their calendars agree.
 */
#include "loanmath/taxyear.h"

#include <array>

namespace quill {

namespace {

constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

bool IsPaymentMonth(double month) { return month >= 1 && month <= 12; }
bool IsPaymentDay(double day) { return day >= 1 && day <= 30; }
bool IsPaymentYear(double year) { return year > 1900 && year <= 9999; }

bool IsLeapYear(int year) { return year % 4 == 0; }

std::uint8_t FebruaryDays(int year) { return IsLeapYear(year) ? 29 : 28; }

int DaysInMonthOf(int month, int year) {
  if (month < 1 || month > 12) {
    return 0;
  }
  if (month == 2) {
    return FebruaryDays(year);
  }
  return kDaysInMonth[static_cast<std::size_t>(month - 1)];
}

int CalendarDaysInMonth(int month, int year) {
  // Only February of such century years differs: 1900 gives 28 here but 29 from DaysInMonthOf,
  // while 2000 gives 29 in both.
  if (month == 2 && year % 100 == 0 && year % 400 != 0) {
    return 28;
  }
  return DaysInMonthOf(month, year);
}

TaxYearStart FirstFullTaxYear(const PaymentDate& first, int paymentsPerYear) {
  TaxYearStart start;
  int daysInYear = 0;
  // Starts at the day and gains the months before it: March 15, 1994 is 15 + 31 + 28 = 74.
  int dayOfYear = first.Day;
  for (int month = 1; month <= 12; ++month) {
    daysInYear += DaysInMonthOf(month, first.Year);
    if (month < first.Month) {
      dayOfYear += DaysInMonthOf(month, first.Year);
    }
  }
  int daysPerPayment = paymentsPerYear > 0 ? daysInYear / paymentsPerYear : 0;
  if (daysPerPayment < 1) {
    daysPerPayment = 1;
  }
  int index = (daysInYear - dayOfYear) / daysPerPayment + 1;
  // At 12 payments in 365 days the step is 30, so January 1 to 5 give 13, which wraps to 1;
  // January 6 gives 12.
  if (index == paymentsPerYear + 1) {
    index = 1;
  }
  start.DaysInYear = static_cast<std::int16_t>(daysInYear);
  start.FirstPaymentDayOfYear = static_cast<std::int16_t>(dayOfYear);
  start.DaysPerPayment = static_cast<std::int16_t>(daysPerPayment);
  start.PaymentIndex = static_cast<std::int16_t>(index);
  return start;
}

PaymentDate NextPaymentDate(const PaymentDate& date, int paymentsPerYear, int daysPerPayment) {
  PaymentDate next = date;
  if (paymentsPerYear == 12) {
    ++next.Month;
    if (next.Month > 12) {
      next.Month = 1;
      ++next.Year;
    }
    return next;
  }
  next.Day += daysPerPayment;
  // A loop, because one step can cross several months: January 15, 1994 plus 182 days is day 197,
  // which comes down to July 16.
  while (next.Day > DaysInMonthOf(next.Month, next.Year)) {
    next.Day -= DaysInMonthOf(next.Month, next.Year);
    ++next.Month;
    if (next.Month > 12) {
      next.Month = 1;
      ++next.Year;
    }
  }
  return next;
}

}  // namespace quill
