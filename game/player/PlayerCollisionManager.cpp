/*
 * Turns the hero's physics contacts into game effects. Solid contacts can end a jump through
 * PlayerMoveController, while trigger overlaps with missiles go through the damage formula to
 * MyCharaController and, with treasure 5, back to the shooter through GameManager.
 */
#include "game/player/PlayerCollisionManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/battle/GameManager.h"
#include "game/player/ArrowMove.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerMoveController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;

void PlayerCollisionManager::Awake() {
  E_PMC = gameObject().GetComponent<PlayerMoveController>();
  E_MC = gameObject().GetComponent<MyCharaController>();
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void PlayerCollisionManager::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) ContactBegin(*collision.gameObject);
}

void PlayerCollisionManager::OnTriggerEnter(engine::Collider& other) { TriggerBegin(other.gameObject()); }

void PlayerCollisionManager::ContactBegin(engine::GameObject& other) {
  PlayerMoveController* pmc = E_PMC.get();
  // Only a jump in progress can land; otherwise each new ground contact while walking would fire
  // the landing animation and a footstep.
  if (pmc && pmc->JumpingFlg && (other.CompareTag("Field") || other.CompareTag("BuildObj"))) pmc->LandAction();
}

void PlayerCollisionManager::TriggerBegin(engine::GameObject& other) {
  if (!other.CompareTag("Missile")) return;
  auto* missile = other.GetComponent<ArrowMove>();
  MyCharaController* hero = E_MC.get();
  // Missiles of other kinds pass without effect, among them the hero's own sword wave, which
  // SwordAttack launches with ArrowKbn 0.
  if (!missile || missile->ArrowKbn != 1 || !hero) return;
  const PlayerMoveController* pmc = E_PMC.get();
  // A defence of 20 counts as 30 while the shield is up.
  const float def = pmc && pmc->BlockingFlg ? hero->def * 1.5f : hero->def;
  const int d = CO::DamageCalc(missile->Atk, def);
  hero->updateHp(-d, true);
  // The reflected share is taken from the damage after defence, truncated, and at least 1: at 30
  // %, d = 2 gives 0.6, which becomes 0 and is raised to 1. It is negated because damage is passed
  // as a negative change.
  if (SaveData::Instance().HihouList[5] == 1)
    if (GameManager* gm = E_GM.get())
      gm->DamageForTargetEnemy(missile->enemyNo,
                               -std::max(1, static_cast<int>(static_cast<float>(d) * CO::HIHOU_5_PER)));
}
