/*
 * Counts time in Delta and, each time it passes DamageInterval, has EnemyDamageFromDistance hit
 * the surroundings with a share of the hero's attack. The hero is found by tag in Start and can be
 * replaced through UpdatePlayerObj.
 */
#include "game/player/PlayerNearDamageInterval.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyDamageFromDistance.h"
#include "game/player/MyCharaController.h"

void PlayerNearDamageInterval::Awake() {
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) GameManagerCo = gm->GetComponent<GameManager>();
}

void PlayerNearDamageInterval::Start() {
  if (engine::GameObject* hero = world().FindWithTag("Player")) MCCo = hero->GetComponent<MyCharaController>();
  EDFDCo = gameObject().GetComponent<EnemyDamageFromDistance>();
  DamageCnt = 0;
}

void PlayerNearDamageInterval::Update() {
  // A DamageNumber of -1 means no limit on pulses.
  if (DamageNumber != -1 && DamageCnt >= DamageNumber) return;
  if (Delta > DamageInterval) {
    // Delta restarts even when the area or the hero is missing, so that pulse is skipped, not
    // postponed.
    Delta = 0;
    EnemyDamageFromDistance* area = EDFDCo.get();
    MyCharaController* hero = MCCo.get();
    // The attack is read at each pulse, so level or weapon changes count at once: an attack of 100
    // at 0.15 gives 15.
    if (area && hero) area->AroudDamage(DamageDistance, hero->atk * PlayerAtkTimes, -99);
  } else {
    Delta += world().time().deltaTime();
  }
}

void PlayerNearDamageInterval::UpdatePlayerObj(engine::GameObject* argObj) {
  MCCo = argObj ? argObj->GetComponent<MyCharaController>() : nullptr;
}

void PlayerNearDamageInterval::DumpFields(nlohmann::ordered_json& out) const {
  out["DamageInterval"] = DamageInterval;
  out["DamageDistance"] = DamageDistance;
  out["PlayerAtkTimes"] = PlayerAtkTimes;
  out["Delta"] = Delta;
}
