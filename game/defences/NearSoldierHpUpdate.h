// Treasure 8 on the hero: every second, soldiers within 4.5 units that are hurt heal 5 % of their
// maximum life.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

class NearSoldierHpUpdate : public engine::Behaviour {
 public:
  static constexpr float TIME_INTERVAL = 1.0f;
  float ZogenPer = 0.05f;
  float TargetDistance = 4.5f;
  float delta = 0;
  engine::Ref<GameManager> E_GM;

  void Start() override;
  void Update() override;
};
