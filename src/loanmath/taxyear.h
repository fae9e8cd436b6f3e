// Calendar arithmetic of the interest paid in each tax year: leap years,
// days in a month, where the first full tax year starts, and the date of the next payment.
//
// FirstFullTaxYear gives the page start of the first full tax year (PaymentIndex); a printout
// steps the payment dates from the first payment with NextPaymentDate and the DaysPerPayment
// of FirstFullTaxYear, and a tax year ends after payment n when the stepped date's year differs
// from the year being totalled.
#pragma once

#include <cstdint>

namespace quill {

// A payment date: month 1 to 12, day 1 to 30 (a monthly day of 30
// stays 30 in February), year above 1900.
struct PaymentDate {
  int Month = 1;
  int Day = 1;
  int Year = 1901;
  friend bool operator==(const PaymentDate&, const PaymentDate&) = default;
};

// The whole-numbered fields of a first payment date that the date window and the command line
// accept: a month from 1 to 12, a day from 1 to 30 (day 31 is refused), a year from 1901 to 9999.
bool IsPaymentMonth(double month);
bool IsPaymentDay(double day);
bool IsPaymentYear(double year);

// Every year divisible by 4 is a leap year (the program knows no other rule).
bool IsLeapYear(int year);
// 29 in a leap year, else 28.
std::uint8_t FebruaryDays(int year);
// The days of `month` (1 to 12) in `year`; 0 for a month outside 1 to 12.
int DaysInMonthOf(int month, int year);
// The days of `month` (1 to 12) in `year` on the calendar, where a year divisible by 100 is a
// leap year only when 400 divides it too; 0 for a month outside 1 to 12. A date typed as
// YYYY-MM-DD is held to it, so that it names a day that exists; the schedules step their dates
// by DaysInMonthOf.
int CalendarDaysInMonth(int month, int year);

// Where the first full tax year starts, for the first payment's date.
struct TaxYearStart {
  std::int16_t DaysInYear = 365;           // 365 or 366
  std::int16_t FirstPaymentDayOfYear = 1;  // days of the months before, plus the day
  std::int16_t DaysPerPayment = 30;        // DaysInYear div payments per year
  std::int16_t PaymentIndex = 1;           // payment number the first full tax year starts at
};

// PaymentIndex = (DaysInYear - FirstPaymentDayOfYear) div DaysPerPayment + 1, and 1 when that
// is one more than the payments per year (a first payment early in January). It treats every
// period as DaysPerPayment days, so it is approximate, while the printout steps real dates.
// Example: 02-01-1994, 12 a year: 365, 32, 30, index 12. More payments a year than days in the
// year would make DaysPerPayment 0; it is then taken as 1 (a payment a day).
TaxYearStart FirstFullTaxYear(const PaymentDate& first, int paymentsPerYear);

// The date of the payment after `date`. With 12 payments a year: the next month, the day
// unchanged (January follows December of the year before). Otherwise: `daysPerPayment` days
// later through the real calendar of each year.
PaymentDate NextPaymentDate(const PaymentDate& date, int paymentsPerYear, int daysPerPayment);

}  // namespace quill
