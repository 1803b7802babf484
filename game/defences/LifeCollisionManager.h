// The egg's trigger volume: an enemy missile that enters takes its shooter type's master attack
// from the egg's life; anything else, friendly missiles included, does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameManager;

class LifeCollisionManager : public engine::Behaviour {
 public:
  engine::Ref<GameManager> E_GM;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void TriggerBegin(engine::GameObject& other);
};
