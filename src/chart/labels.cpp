#include "chart/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/rounding.h"

namespace quill::chart {

namespace {

// The digits of `whole` with a comma before every three from the right.
std::string Grouped(std::uint64_t whole) {
  std::string digits = std::to_string(whole);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// |value| * scale rounded half away from zero, clamped to what 64 bits hold.
std::uint64_t Rounded(double value, double scale) {
  const double scaled = RoundHalfAway(std::fabs(value) * scale);
  if (!(scaled < 1.8e19)) {
    return scaled > 0 ? UINT64_C(18000000000000000000) : 0;
  }
  return static_cast<std::uint64_t>(scaled);
}

// The largest power of ten that is not above `rough` (positive and finite). From 1 to 10^22 the
// powers are exact products, and down to 10^-22 each is 1 / 10^k rounded once, as the decimal
// literal is.
// Below 10^-308 (no amount comes near) it stays 10^-308, never 0.
double PowerOfTenAtMost(double rough) {
  if (rough >= 1) {
    double power = 1;
    while (power * 10 <= rough) {
      power *= 10;
    }
    return power;
  }
  double inverse = 1;
  while (1 / inverse > rough && inverse < 1e308) {
    inverse *= 10;
  }
  return 1 / inverse;
}

}  // namespace

std::string Thousands(double value) {
  const std::uint64_t whole = Rounded(value, 1);
  return (value < 0 && whole != 0 ? "-" : "") + Grouped(whole);
}

std::string Dollars(double value) {
  const std::uint64_t cents = Rounded(value, 100);
  const std::uint64_t part = cents % 100;
  return std::string(value < 0 && cents != 0 ? "-" : "") + "$" + Grouped(cents / 100) + "." +
         (part < 10 ? "0" : "") + std::to_string(part);
}

std::string Decimal(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  double scale = 1;
  for (int i = 0; i < decimals; ++i) {
    scale *= 10;
  }
  const std::uint64_t scaled = Rounded(value, scale);
  const auto unit = static_cast<std::uint64_t>(scale);
  std::string fraction = std::to_string(scaled % unit + unit).substr(1);
  return std::string(value < 0 && scaled != 0 ? "-" : "") + std::to_string(scaled / unit) +
         (decimals > 0 ? "." + fraction : "");
}

std::string WholeDollars(double value) {
  const std::uint64_t whole = Rounded(value, 1);
  return std::string(value < 0 && whole != 0 ? "-" : "") + "$" + Grouped(whole);
}

std::string WholeDollarsWithin(double value, std::size_t width) {
  std::string label = WholeDollars(value);
  if (label.size() > width) {
    std::erase(label, ',');
  }
  return label.size() > width ? std::string(width, '#') : label;
}

double AxisStep(double highest, int most) {
  if (!(highest > 0) || !std::isfinite(highest) || most < 1) {
    return 1;
  }
  const double rough = highest / most;
  double power = PowerOfTenAtMost(rough);
  for (int tries = 0; tries < 3; ++tries, power *= 10) {
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
      const double step = factor * power;
      if (std::ceil(highest / step - 1e-9) <= most) {
        return step;
      }
    }
  }
  return 10 * power;
}

double AxisTop(double highest, int most) {
  const double step = AxisStep(highest, most);
  if (!(highest > 0) || !std::isfinite(highest)) {
    return step;
  }
  return std::max(1.0, std::ceil(highest / step - 1e-9)) * step;
}

}  // namespace quill::chart
