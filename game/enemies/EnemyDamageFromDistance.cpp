/*
 * Finds the GameManager once in Awake, then measures each listed enemy's distance from this object
 * and sends the damage straight to updateHp, ignoring its result.
 */
#include "game/enemies/EnemyDamageFromDistance.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/rules/CO.h"

void EnemyDamageFromDistance::Awake() {
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) GameManagerCo = gm->GetComponent<GameManager>();
}

void EnemyDamageFromDistance::AroudDamage(float distance, float fromAtk, int exEnemyNo) {
  GameManager* gm = GameManagerCo.get();
  if (!gm) return;
  const engine::Vec3 centre = transform().position();
  // Backwards: a kill removes its record from the list during the walk.
  for (int i = static_cast<int>(gm->enemyList.size()) - 1; i >= 0; --i) {
    // One kill may shorten the list by more than one record, so the index is checked again.
    if (i >= static_cast<int>(gm->enemyList.size())) continue;
    EnemyController* ec = gm->enemyList[i].m_EnemyController.get();
    if (!ec) continue;
    // The comparison is strict: an enemy exactly at the radius is spared.
    if (glm::distance(ec->transform().position(), centre) < distance && ec->enemyNo != exEnemyNo) {
      const int d = Const::CO::DamageCalc(fromAtk, ec->def);
      ec->updateHp(-d, false);
    }
  }
}
