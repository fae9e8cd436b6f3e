#include "chart/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  const double scaled = std::round(std::fabs(value) * scale);
  if (!(scaled < 1.8e19)) {
    return scaled > 0 ? UINT64_C(18000000000000000000) : 0;
  }
  return static_cast<std::uint64_t>(scaled);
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
  double power = std::pow(10.0, std::floor(std::log10(rough)));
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
