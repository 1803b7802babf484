// A finger on the UI, as the script command `tap PATH` moves one: down on the centre of a visible,
// interactable object found by its path in one frame, up again in the next, and never faster
// than a player taps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace autoplay {

class Touches {
 public:
  // Pointer ids count down from `firstPointer`, far from real fingers and from the script's.
  explicit Touches(int64_t firstPointer) : nextPointer_(firstPointer) {}

  // Why `path` cannot be tapped now; empty when it can.
  static std::string WhyNot(engine::World& world, const std::string& path);
  static bool CanTap(engine::World& world, const std::string& path) { return WhyNot(world, path).empty(); }

  // Puts the finger down on `path` unless it is still down or the last tap was less than
  // `spacing` seconds of `now` ago; true when it went down.
  bool Tap(engine::World& world, const std::string& path, double now, double spacing);
  // Lifts the finger put down last frame; call before every frame.
  void LiftPending();
  bool down() const { return pendingUp_.has_value(); }
  int64_t NewPointer() { return --nextPointer_; }

 private:
  std::optional<std::pair<int64_t, engine::Vec2>> pendingUp_;
  int64_t nextPointer_;
  double nextTapTime_ = 0;
};

}  // namespace autoplay
