// The hero's contacts: landing on the field or a build object ends a jump, and an enemy missile
// hurts the hero (half again the defence while shielding), reflecting 30 % with treasure 5.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlayerMoveController;
class MyCharaController;
class GameManager;

class PlayerCollisionManager : public engine::Behaviour {
 public:
  engine::Ref<PlayerMoveController> E_PMC;
  engine::Ref<MyCharaController> E_MC;
  engine::Ref<GameManager> E_GM;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The body started touching `other`.
  void ContactBegin(engine::GameObject& other);
  // A trigger overlap with `other` began.
  void TriggerBegin(engine::GameObject& other);
};
