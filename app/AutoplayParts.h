// What the autoplay's source files share: its tuning and small helpers reading the scene.
#pragma once

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace autoplay::detail {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr double kTapSpacing = 0.12;     // seconds between two UI taps
constexpr double kSwingSpacing = 0.35;   // seconds between two swings
constexpr float kSwingReach = 2.0f;      // the hero swings at an enemy this close (centres, on the ground)
constexpr float kFaceTolerance = 25.0f;  // degrees off the enemy at which a swing still lands
constexpr int kPlacementsPerDay = 8;
constexpr float kEggWeight = 0.7f;  // how much nearer the egg an enemy is worth going for
constexpr int kMostSoldiers = 24;
constexpr int kMostBlocks = 6;
constexpr double kStalledAfter = 90.0 * 60.0;  // seconds of play: a run never lasts this long
// Seconds of play in which nothing of the run moves on (its state, day, spawns, kills, egg life,
// energy) before the run counts as stalled: a day never stands still this long.
constexpr double kStalledWithoutProgress = 10.0 * 60.0;

inline GameManager* RunController(engine::World& world) {
  GameObject* o = world.FindWithTag("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

inline bool Shown(engine::World& world, const char* name) {
  return screens::IsShown(world.FindIncludingInactive(name));
}

// TOVRIK_AUTOPLAY_TRACE set: once a second of play the run's figures and the target go to stderr,
// with the state hash, to see what the player does and where two runs part.
inline bool Tracing() {
  static const bool on = std::getenv("TOVRIK_AUTOPLAY_TRACE") != nullptr;
  return on;
}

inline Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

inline float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

}  // namespace autoplay::detail
