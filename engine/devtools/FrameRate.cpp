#include "engine/devtools/FrameRate.h"

#include <algorithm>

namespace engine::devtools {

void FrameRateCounter::Tick(double unscaledSeconds) {
  ++frames_;
  elapsed_ += std::max(0.0, unscaledSeconds);
  // Frame times arrive as floats: thirty frames of 1/60 s may add up to a hair under 0.5 s.
  if (elapsed_ + 1e-6 < kWindowSeconds) return;
  figure_ = frames_ / elapsed_;
  frames_ = 0;
  elapsed_ = 0.0;
}

}  // namespace engine::devtools
