// Treasure 12: a missed swing strikes the nearest living enemy, weaker with distance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

class MostNearEnemyDamage : public engine::Behaviour {
 public:
  engine::Ref<GameManager> E_GM;

  void Awake() override;
  void AttackMostNearEnemy(float fromAtk);
};
