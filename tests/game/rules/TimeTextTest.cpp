/*
 * Checks the conversion of time points to a signed 64-bit number and to its decimal text, and back
 * again. The number keeps ticks of 100 ns since year one in its low 62 bits and a kind in the top
 * two. Encode and Decode work on the text, with an empty result for bad text, while ToBinary and
 * FromBinary work on the number itself.
 */
#include <gtest/gtest.h>

#include "game/rules/TimeText.h"

namespace {

using std::chrono::seconds;

TimeText::TimePoint At(long long unixSeconds) { return TimeText::TimePoint(seconds(unixSeconds)); }

TEST(TimeTextTest, KnownMomentsAsLocalTimeTexts) {
  struct Case {
    long long unixSeconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "-8602016068854775808"},              // 1970-01-01 00:00 UTC: ticks 621355968000000000
      {1'709'814'615, "-8584917922704775808"},  // 2024-03-07 12:30:15 UTC
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeText::Encode(At(c.unixSeconds)), c.text);
    EXPECT_EQ(TimeText::Decode(c.text), At(c.unixSeconds));
  }
}

TEST(TimeTextTest, TopBitsHoldTheLocalKind) {
  const std::int64_t b = TimeText::ToBinary(At(1'709'814'615));
  EXPECT_LT(b, 0);
  EXPECT_EQ(static_cast<std::uint64_t>(b) >> 62, 2u);
  EXPECT_EQ(static_cast<std::uint64_t>(b) & 0x3FFF'FFFF'FFFF'FFFFull, 638'454'114'150'000'000ull);
}

TEST(TimeTextTest, RoundTripAtTickPrecision) {
  const TimeText::TimePoint now = TimeText::Now();
  EXPECT_EQ(TimeText::Decode(TimeText::Encode(now)), now);
  const TimeText::TimePoint yearOne = TimeText::FromTicksSinceYearOne(0);
  EXPECT_EQ(TimeText::Decode(TimeText::Encode(yearOne)), yearOne);
  // The last tick of year 9999; the rejected 3155378976000000000 further down is exactly one more.
  const TimeText::TimePoint last = TimeText::FromTicksSinceYearOne(3'155'378'975'999'999'999);
  EXPECT_EQ(TimeText::Decode(TimeText::Encode(last)), last);
}

TEST(TimeTextTest, UniversalAndUnspecifiedKindsReadAsPlainTicks) {
  const long long ticks = 638'454'114'150'000'000;
  EXPECT_EQ(TimeText::FromBinary(ticks), At(1'709'814'615));
  // The added bit makes the kind 1 instead of 0, and the ticks must come out the same.
  EXPECT_EQ(TimeText::FromBinary(ticks | 0x4000'0000'0000'0000ll), At(1'709'814'615));
}

TEST(TimeTextTest, RejectsTextThatIsNotAMoment) {
  for (const char* text :
       {"", "abc", "12x", " -8602016068854775808", "99999999999999999999", "3155378976000000000" /* past year 9999 */})
    EXPECT_FALSE(TimeText::Decode(text)) << text;
}

TEST(TimeTextTest, DifferencesAreInTicks) {
  const auto a = *TimeText::Decode(TimeText::Encode(At(1000)));
  const auto b = *TimeText::Decode(TimeText::Encode(At(1060)));
  EXPECT_EQ(std::chrono::duration_cast<seconds>(b - a).count(), 60);
}

}  // namespace
