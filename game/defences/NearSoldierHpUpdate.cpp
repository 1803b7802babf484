/*
 * Sums up frame time and, once over the interval, heals the hurt soldiers near its object through
 * their own UpdateHp.
 */
#include "game/defences/NearSoldierHpUpdate.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/defences/SoldierController.h"
#include "game/rules/CO.h"

void NearSoldierHpUpdate::Start() {
  ZogenPer = Const::CO::HIHOU_8_PER;
  TargetDistance = Const::CO::HIHOU_8_DISTANCE;
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void NearSoldierHpUpdate::Update() {
  delta += world().time().deltaTime();
  if (delta <= TIME_INTERVAL) return;
  delta = 0;
  GameManager* gm = E_GM.get();
  if (!gm) return;
  const engine::Vec3 pos = transform().position();
  // Copied: a heal never removes a soldier, but the list is the run controller's.
  const auto soldiers = gm->soldierList;
  for (const SoldierManager& s : soldiers) {
    engine::GameObject* o = s.m_Instance.get();
    auto* c = o ? o->GetComponent<SoldierController>() : nullptr;
    // A fallen soldier with 0 life passes this test, but UpdateHp turns it away.
    if (!c || glm::distance(o->transform().position(), pos) >= TargetDistance || c->hp >= c->maxHp) continue;
    // The fraction is cut off: 0.05 of a maxHp of 90 is 4.5 and heals 4.
    c->UpdateHp(static_cast<int>(ZogenPer * static_cast<float>(c->maxHp)));
  }
}
