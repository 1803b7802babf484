// The save record's time texts (the crystal shop's two timers): the decimal text of a signed 64-bit
// number whose low 62 bits count 100-nanosecond ticks of universal time since 0001-01-01 00:00 and
// whose top two bits hold the kind of time, 10 for a local time (so the number is negative).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TimeText {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // A moment in universal time, at tick precision; its range covers years 1 to 9999.
  using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

  // The device clock's moment (engine::platform::WallClock).
  static TimePoint Now();
  // Ticks of 0001-01-01 00:00 up to the moment, and back.
  static std::int64_t TicksSinceYearOne(TimePoint t);
  static TimePoint FromTicksSinceYearOne(std::int64_t ticks);

  // The 64-bit form of a local time at the moment `t`.
  static std::int64_t ToBinary(TimePoint t);
  // The moment of a 64-bit form of any kind (local, universal or unspecified, the last read as
  // universal); nothing if its ticks lie outside years 1 to 9999.
  static std::optional<TimePoint> FromBinary(std::int64_t binary);

  static std::string Encode(TimePoint t);
  // Nothing if the text is not a decimal 64-bit number or its moment is out of range.
  static std::optional<TimePoint> Decode(std::string_view text);
};
