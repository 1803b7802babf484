// Area damage around its object: every listed enemy within a radius takes a hit (no experience,
// no critical, no treasure effect). Added at run time to whatever is the centre of the blast.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

class EnemyDamageFromDistance : public engine::Behaviour {
 public:
  engine::Ref<GameManager> GameManagerCo;

  void Awake() override;
  // Enemies closer than `distance`, except the one numbered `exEnemyNo`, take DamageCalc of
  // `fromAtk` against their defence.
  void AroudDamage(float distance, float fromAtk, int exEnemyNo);
};
