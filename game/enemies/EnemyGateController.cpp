/*
 * Keeps the gate's open flag and its tower's active state in step, with the tower found once in
 * Awake.
 */
#include "game/enemies/EnemyGateController.h"

#include "engine/core/Transform.h"

void EnemyGateController::Awake() {
  if (engine::Transform* tower = transform().Find("GateTower")) GateTower = &tower->gameObject();
}

void EnemyGateController::SetGateState(bool openFlg) {
  GateOpenFlg = openFlg;
  // Without a tower, only the flag changes.
  if (engine::GameObject* tower = GateTower.get()) tower->SetActive(openFlg);
}

void EnemyGateController::DumpFields(nlohmann::ordered_json& out) const { out["GateOpenFlg"] = GateOpenFlg; }

ENGINE_METHODS(EnemyGateController, ENGINE_METHOD(EnemyGateController, SetGateState));
