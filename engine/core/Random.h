// The one seedable random generator. Integer ranges exclude the upper bound; float ranges
// include both ends. The sequence for a seed is the same on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
  void InitState(uint32_t seed) { gen_.seed(seed); }

  // [min, max) for max > min; min when max <= min.
  int Range(int min, int max);
  // [min, max], both ends included.
  float Range(float min, float max);
  // [0, 1], both ends included.
  float value() { return Range(0.0f, 1.0f); }
  uint32_t NextU32() { return static_cast<uint32_t>(gen_()); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
