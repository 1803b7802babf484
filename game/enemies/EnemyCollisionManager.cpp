/*
 * Sorts what touches an enemy by tag. The physics callbacks unpack their arguments and forward
 * them: a body contact changes the enemy's attack state, while a trigger overlap becomes damage
 * through the damage controller.
 */
#include "game/enemies/EnemyCollisionManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/player/ArrowMove.h"

ENGINE_METHODS(EnemyCollisionManager, ENGINE_METHOD(EnemyCollisionManager, DamageEnd));

void EnemyCollisionManager::Start() {
  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  M_EnemyCon = gameObject().GetComponent<EnemyController>();
  E_EDC = gameObject().GetComponent<EnemyDamageController>();
  playerObj = world().FindWithTag("Player");
}

void EnemyCollisionManager::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) ContactBegin(*collision.gameObject);
}

void EnemyCollisionManager::OnTriggerEnter(engine::Collider& other) {
  TriggerBegin(other.gameObject(), other.ClosestPointOnBounds(transform().position()));
}

void EnemyCollisionManager::ContactBegin(engine::GameObject& other) {
  if (!other.CompareTag("BuildObj")) return;
  if (auto* walker = gameObject().GetComponent<EdAICharacterControl>()) walker->SetMove(false);
  if (EnemyController* ec = M_EnemyCon.get()) {
    // State 3 with target kind 2 makes the enemy's next fixed step measure its distance to this
    // object and strike once the attack wait is over. If the object is out of reach, the enemy
    // goes back to walking.
    ec->crStatus = 3;
    ec->atkTargetKbn = 2;
    ec->atkTargetBuildObj = &other;
  }
}

void EnemyCollisionManager::TriggerBegin(engine::GameObject& other, engine::Vec3 otherBoundsClosest) {
  bool hurts = other.CompareTag("PlayerDamageObj");
  // Enemy fireballs are launched with ArrowKbn 1, so enemies do not hurt each other with them.
  if (!hurts && other.CompareTag("Missile"))
    if (auto* missile = other.GetComponent<ArrowMove>()) hurts = missile->ArrowKbn == 0;
  if (!hurts) return;
  EnemyController* ec = M_EnemyCon.get();
  EnemyDamageController* edc = E_EDC.get();
  // A fallen enemy stays in the world for a while before it is destroyed, and hits in that time
  // are ignored.
  if (ec && edc && ec->aliveFlg) edc->EnemyDamageFromObj(other, otherBoundsClosest);
}
