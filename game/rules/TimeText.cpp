/*
 * Converts clock moments, counted from 1970, to and from a 64-bit number that counts ticks from
 * year 1. Encode prints what ToBinary packs; Decode parses the text and leaves the range check to
 * FromBinary.
 */
#include "game/rules/TimeText.h"

#include <charconv>

#include "engine/platform/WallClock.h"

namespace {

// Ticks from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
// Bit 62 wraps local ticks that the time-zone offset pushed before year 1.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

}  // namespace

TimeText::TimePoint TimeText::Now() {
  return std::chrono::time_point_cast<Ticks>(engine::platform::WallClock::Get().Now());
}

std::int64_t TimeText::TicksSinceYearOne(TimePoint t) { return t.time_since_epoch().count() + kTicksAtUnixEpoch; }

TimeText::TimePoint TimeText::FromTicksSinceYearOne(std::int64_t ticks) {
  return TimePoint(Ticks(ticks - kTicksAtUnixEpoch));
}

std::int64_t TimeText::ToBinary(TimePoint t) {
  std::int64_t ticks = TicksSinceYearOne(t);
  // A moment before year 1 is wrapped to fit 62 bits: -1 becomes 0x3FFF'FFFF'FFFF'FFFF, which
  // FromBinary turns back into -1 and then refuses.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kKindLocal);
}

std::optional<TimeText::TimePoint> TimeText::FromBinary(std::int64_t binary) {
  const auto bits = static_cast<std::uint64_t>(binary);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  // Universal and unspecified kinds hold plain ticks; a local one may hold wrapped ticks.
  if ((bits & kKindLocal) && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // The last legal tick, about 3.16e18, lies far below the wrapped range just under 2^62, about
  // 4.61e18, so unwrapping cannot disturb a valid date.
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return FromTicksSinceYearOne(ticks);
}

std::string TimeText::Encode(TimePoint t) { return std::to_string(ToBinary(t)); }

std::optional<TimeText::TimePoint> TimeText::Decode(std::string_view text) {
  std::int64_t binary = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // from_chars skips no white space, so text with a space on either side is refused.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return FromBinary(binary);
}
