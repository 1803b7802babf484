// The tweens the game uses: moves, jumps, scales, path flights and fades, and sequences. Every
// tween runs on the game time of its World; transform tweens die with their object, fades with
// the object they are given.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Component;

// World position (DOMove) or local position (DOLocalMove) to `end`.
Tween DOMove(Transform& transform, Vec3 end, float duration);
Tween DOLocalMove(Transform& transform, Vec3 end, float duration);
// Local scale to `end`.
Tween DOScale(Transform& transform, Vec3 end, float duration);
Tween DOScale(Transform& transform, float end, float duration);
// Travels to `end` in `numJumps` hops of `jumpPower` metres above the straight line. The hops
// keep even timing whatever the ease, which only shapes the travel along the line, so the top
// of a single jump comes half-way through.
Tween DOJump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration);

struct PathOptions {
  PathType type = PathType::CatmullRom;
  int resolution = 10;
  bool local = false;  // the waypoints are local positions
  // Where the object faces during the flight: a fixed world point, an object followed as it
  // moves, or the direction of travel. None of them leaves the rotation alone.
  std::optional<Vec3> lookAtPoint;
  Ref<GameObject> lookAtObject;
  bool lookForward = false;
};
// Flies from where the object stands through `waypoints` at an even speed.
Tween DOPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

// A float from `from` to `to` given to `setter` every frame (alpha of a UI group, a material's
// colour); the tween dies with `lifetime`.
Tween DOFade(Component& lifetime, std::function<void(float)> setter, float from, float to, float duration);
Tween DOFade(GameObject& lifetime, std::function<void(float)> setter, float from, float to, float duration);
// Like DOFade, starting from what `getter` says when the tween starts (after its delay).
Tween DOFade(GameObject& lifetime, std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration);
// A float tween linked to nothing.
Tween DOFloat(World& world, std::function<void(float)> setter, float from, float to, float duration);

Sequence DOSequence(World& world);

// Kills the tweens linked to `target` (DOKill); see TweenSystem::Kill.
int DOKill(const GameObject& target, bool complete = false);

}  // namespace engine
