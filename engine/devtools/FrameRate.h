// Frames per second of real (unscaled) time, counted over windows of at least half a second, so
// that a paused game or a playing video neither freezes nor skews the figure.
#pragma once

#include <optional>

namespace engine::devtools {

class FrameRateCounter {
 public:
  static constexpr double kWindowSeconds = 0.5;

  // One frame that took `unscaledSeconds` of real time.
  void Tick(double unscaledSeconds);
  // Frames per second over the last finished window; nothing before the first window ends.
  std::optional<double> figure() const { return figure_; }

 private:
  double elapsed_ = 0.0;
  int frames_ = 0;
  std::optional<double> figure_;
};

}  // namespace engine::devtools
