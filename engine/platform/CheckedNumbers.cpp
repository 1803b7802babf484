/*
 * Narrows wide numbers and text to int, float and double without an undefined cast. The two
 * families treat bad values differently: CheckedInt pulls them to the nearest limit, while
 * CheckedFloat and the parsers return nothing. Text passes a check of its shape, then a stream,
 * and for a float also CheckedFloat.
 */
#include "engine/platform/CheckedNumbers.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace engine::platform {

namespace {
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
}  // namespace

int CheckedInt(double value, int ifNotANumber) {
  // Not-a-number fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return ifNotANumber;
  const double t = std::trunc(value);
  // Compared as doubles before the cast, which is undefined outside int's range; infinities end
  // here too. -2.7 gives -2, and 3e9 gives kMax.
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
  // A tiny value may still round to zero here; ParseFiniteFloat tests for that itself.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(value);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of the number; `nonZero` tells whether a digit other than 0 is in its significand.
bool IsDecimal(std::string_view s, bool& nonZero) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  size_t digits = 0;
  nonZero = false;
  // Digits on both sides of the point share one count, so "5." and ".5" pass but "-" and "." do
  // not.
  for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t exponent = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  // Anything left over refuses the text, as in "12px".
  return i == s.size();
}

}  // namespace

std::optional<double> ParseFiniteDouble(std::string_view text) {
  bool nonZero = false;
  // The shape comes first because the stream alone would skip leading blanks, take a "+" and stop
  // quietly at the first odd character.
  if (!IsDecimal(text, nonZero)) return std::nullopt;
  // The classic locale reads a point as the decimal point whatever the process's locale is.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // "1e-400" has a digit other than 0, so reading as zero means it was too small; "0e5" is a true
  // zero and passes.
  if (in.fail() || !std::isfinite(v) || (nonZero && v == 0)) return std::nullopt;
  return v;
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
  const std::optional<double> v = ParseFiniteDouble(text);
  if (!v) return std::nullopt;
  const std::optional<float> f = CheckedFloat(*v);
  // The same test after narrowing: "1e-60" fits a double but becomes zero as a float.
  if (!f || (*v != 0 && *f == 0)) return std::nullopt;
  return f;
}

}  // namespace engine::platform
