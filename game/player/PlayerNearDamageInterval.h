// Pulses of area damage around its object at a fixed interval (treasure 14 on the hero,
// treasure 19 on build objects), with a share of the hero's current attack.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameManager;
class EnemyDamageFromDistance;
class MyCharaController;

class PlayerNearDamageInterval : public engine::Behaviour {
 public:
  engine::Ref<GameManager> GameManagerCo;
  engine::Ref<EnemyDamageFromDistance> EDFDCo;
  engine::Ref<MyCharaController> MCCo;
  int DamageNumber = -1;
  int DamageCnt = 0;
  float DamageInterval = 1.0f;
  float DamageDistance = 4.5f;
  float PlayerAtkTimes = 0.15f;
  float Delta = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void UpdatePlayerObj(engine::GameObject* argObj);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
