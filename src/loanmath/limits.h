// The limits of the program, named once: the largest amount and rate it takes (from the command
// line and from the configuration file alike), the rows a schedule on the screens may have, the
// years of a term the screens take, the payment lines of a schedule page and the lines of a
// printed page. The command line has its own, larger row limit.
#pragma once

#include <string>

namespace quill {

// The largest amount of money taken in: beyond it no schedule sums to the cent.
constexpr double kMaxAmount = 1e12;
// The largest rate or share in percent.
constexpr double kMaxPercent = 1000;

// A limit as the messages write it, in whole digits: "1000000000000".
inline std::string LimitText(double limit) { return std::to_string(static_cast<long long>(limit)); }

// The screens' schedules stop at this many rows; their counts and configuration go no higher.
constexpr int kMaxScheduleRows = 1024;
// The longest term the screens take, in years (12 x 85 = 1020 rows fit the screens' limit).
constexpr int kMaxTermYears = 85;
// The command line computes schedules of up to this many payments.
constexpr int kCommandLineScheduleRows = 36500;
// The payment lines of one schedule page (rows 11 to 22 of the screen).
constexpr int kPageRows = 12;
// A printed page ends once its line count passes this.
constexpr int kPrintedPageLines = 60;

}  // namespace quill
