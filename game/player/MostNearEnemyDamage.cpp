/*
 * Finds the closest living enemy by measuring the distance to every listed one, then sends it
 * damage scaled by that distance through its damage controller. Nothing happens without a run
 * controller or while the enemy count or list is empty.
 */
#include "game/player/MostNearEnemyDamage.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"

void MostNearEnemyDamage::Awake() {
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void MostNearEnemyDamage::AttackMostNearEnemy(float fromAtk) {
  GameManager* gm = E_GM.get();
  if (!gm || gm->crEnemyCnt <= 0 || gm->enemyList.empty()) return;
  const engine::Vec3 pos = transform().position();
  EnemyController* best = gm->enemyList.front().m_EnemyController.get();
  float bestDist = 9999.0f;
  for (const EnemyManager& e : gm->enemyList) {
    EnemyController* ec = e.m_EnemyController.get();
    if (!ec) continue;
    const float d = glm::distance(pos, ec->transform().position());
    if (bestDist > d && ec->aliveFlg) {
      best = ec;
      bestDist = d;
    }
  }
  if (!best) return;
  // The share falls in a straight line and levels off at a tenth: distance 5 gives 0.75, and 18 or
  // more gives 0.1.
  const float f = 20.0f - bestDist > 2.0f ? (20.0f - bestDist) / 20.0f : 0.1f;
  if (auto* edc = best->gameObject().GetComponent<EnemyDamageController>())
    edc->EnemyDamageProc(f * fromAtk, f * fromAtk, "PlayerDamageObj", true, false,
                         best->transform().position() + engine::Vec3(0, 0.6f, 0), false);
}
