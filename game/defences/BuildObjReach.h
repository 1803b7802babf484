// A thin shell around a placed build object. The navigation mesh keeps walkers an agent's radius
// away from build objects, so an enemy whose way is closed stops just short of touching one; an
// approaching enemy in the shell whose goal the mesh cannot reach has bumped into the object and
// strikes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BuildObjReach : public engine::Behaviour {
 public:
  static constexpr float kShell = 0.35f;
  // Seconds between two path queries for one enemy in a shell.
  static constexpr double kCheckInterval = 0.25;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void Touch(engine::GameObject& other);
  // Adds the shell around the box `size` centred at `center` of `buildObj`.
  static void AddTo(engine::GameObject& buildObj, engine::Vec3 center, engine::Vec3 size);
};
