/*
 * Maps 32-bit draws onto ranges, at most one draw per call; an empty integer range leaves the
 * sequence untouched.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can exceed int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply and shift scales the draw to [0, span): 0x80000000 with span 10 gives 5.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(NextU32()) / 4294967295.0;  // [0, 1] inclusive
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
