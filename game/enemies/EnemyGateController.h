// A gate enemies come out of: its tower (the child "GateTower") stands while the gate is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnemyGateController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> GateTower;
  bool GateOpenFlg = false;

  void Awake() override;
  void SetGateState(bool openFlg);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
