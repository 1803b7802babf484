/*
 * Adds up frame time and, each time the wait is over, compares the hero's position with the one
 * noted at the previous check. Only the two end points count, so a walk out and back within one
 * wait passes as standing still.
 */
#include "game/battle/CheckMove.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/player/MyCharaController.h"
#include "game/rules/SaveData.h"

ENGINE_METHODS(CheckMove, ENGINE_METHOD(CheckMove, CheckMoveRest));

void CheckMove::Start() {
  Delta = 0;
  BeforePos = transform().position();
  E_MC = gameObject().GetComponent<MyCharaController>();
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void CheckMove::Update() {
  Delta += world().time().deltaTime();
  if (Delta <= HIHOU_20_21_INTERVAL) return;
  Delta = 0;
  const engine::Vec3 now = transform().position();
  if (glm::distance(now, BeforePos) < NOT_MOVE_DISTANCE) {
    const SaveData& save = SaveData::Instance();
    // The heal is cut to a whole number: a maximum life of 250 gives 2.5, so 2 points. A hero at
    // full life gets no call.
    if (save.HihouList[20] == 1)
      if (MyCharaController* hero = E_MC.get(); hero && hero->hp < hero->maxHp)
        hero->updateHp(static_cast<int>(HIHOU_20_HEAL_PER * static_cast<float>(hero->maxHp)), true);
    if (save.HihouList[21] == 1)
      if (GameManager* gm = E_GM.get()) gm->updateMtEnergy(HIHOU_21_ENERGY);
  }
  // Noted at every check, rewarded or not. CheckMoveRest leaves it alone, so a restarted wait
  // still measures from the last check.
  BeforePos = now;
}

void CheckMove::DumpFields(nlohmann::ordered_json& out) const {
  out["Delta"] = Delta;
  out["BeforePos"] = {BeforePos.x, BeforePos.y, BeforePos.z};
}
