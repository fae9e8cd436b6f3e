// The texts of a chart: amounts and steps of the money axes, written the same way whatever the
// machine's locale (a point for the decimals, commas between thousands).
#pragma once

#include <cstddef>
#include <string>

namespace quill::chart {

// "95,000" or "-1,234": `value` rounded to a whole number, half away from zero.
std::string Thousands(double value);

// "$95,000.00": rounded to the cent, half away from zero; no minus sign for an amount that
// rounds to zero.
std::string Dollars(double value);

// "10.500": `value` with `decimals` digits after the point (0 to 6), rounded half away from
// zero.
std::string Decimal(double value, int decimals);

// "$95,000": a label of a money axis.
std::string WholeDollars(double value);

// `WholeDollars` in at most `width` characters: "$10000000" where the commas leave no room, and
// `#` across the width where even that does not fit, so a label is never cut.
std::string WholeDollarsWithin(double value, std::size_t width);

// The step between the labels of an axis from 0 to at least `highest`: 1, 2, 2.5 or 5 times a
// power of ten, so that no more than `most` steps reach `highest`. 1 for a `highest` of 0 or
// less.
double AxisStep(double highest, int most);

// The top of that axis: the first multiple of the step at or above `highest` (one step when
// `highest` is 0).
double AxisTop(double highest, int most);

}  // namespace quill::chart
