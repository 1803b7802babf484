// What touches an enemy: a build object it bumps into becomes its target; the hero's sword and
// friendly missiles hand their hit to the damage controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class EnemyDamageController;
class EnemyController;

class EnemyCollisionManager : public engine::Behaviour {
 public:
  engine::Ref<EnemyDamageController> E_EDC;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Animator> animator;
  engine::Ref<EnemyController> M_EnemyCon;
  // Game time before which a build object's reach shell does not ask again whether this enemy's
  // way is closed (each asking is a path query).
  double nextReachCheck = 0;

  void Start() override;
  void UpdatePlayerObj(engine::GameObject* argObj) { playerObj = argObj; }
  void DamageEnd() {}
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The enemy's body started touching `other`.
  void ContactBegin(engine::GameObject& other);
  // A trigger overlap with `other` began; `otherBoundsClosest` is the point of the other's
  // collider bounds nearest to the enemy.
  void TriggerBegin(engine::GameObject& other, engine::Vec3 otherBoundsClosest);
};
