// The one missile of the game (archers' arrows, enemy fireballs, the hero's sword wave): launched
// once with a force, flown by physics, gone on touching a fighter, a build object, the egg or
// the field, at the end of its lifetime, or once it lies still.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

class ArrowMove : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rd;
  float mstAtk = 0;
  float Atk = 0;
  int ArrowKbn = 0;  // 0 friendly, 1 fired by an enemy
  int enemyNo = -1;
  float AliveTime = 3.0f;
  float PassTime = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetInit(engine::GameObject* myObj, float ArrowAtk, engine::Vec3 initPos, float argTime);
  void SetTargetPos(engine::Vec3 targetPos, float force);
  // Pushes the missile once along `direction` × `force` in the ordinary force mode.
  void Launch(engine::Vec3 force);
  // Whether touching this object ends the missile (by its tag; the fallen hero's body does not).
  static bool EndsOn(const engine::GameObject& other);
  // A trigger overlap with `other` began.
  void TriggerBegin(engine::GameObject& other);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
