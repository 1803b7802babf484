/*
 * Narrows numbers to int or float without the undefined behaviour of an out-of-range cast.
 * Integers are clamped to the nearest limit, while floats that do not fit are refused.
 */
#include "engine/platform/CheckedNumbers.h"

#include <cmath>
#include <limits>

namespace engine::platform {

namespace {
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
}  // namespace

int CheckedInt(double value, int ifNotANumber) {
  if (std::isnan(value)) return ifNotANumber;
  // Drops the fraction towards zero, so -2.9 gives -2. Infinities and values like 1e300 end at the
  // limits below.
  const double t = std::trunc(value);
  if (t <= static_cast<double>(kMin)) return kMin;
  if (t >= static_cast<double>(kMax)) return kMax;
  return static_cast<int>(t);
}

int CheckedInt(std::int64_t value) {
  if (value < kMin) return kMin;
  if (value > kMax) return kMax;
  return static_cast<int>(value);
}

int CheckedInt(std::uint64_t value) {
  return value > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(value);
}

std::optional<float> CheckedFloat(double value) {
  // The range is tested as double, before the cast.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace engine::platform
