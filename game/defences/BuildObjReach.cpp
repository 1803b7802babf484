/*
 * Turns an enemy's presence in a trigger box into a contact with the build object. Enter and stay
 * events both end in Touch, so an enemy whose path closes while it is already inside is caught
 * too. AddTo makes the shell a child of the build object, and Touch relies on this when it reports
 * its parent to the enemy's EnemyCollisionManager.
 */
#include "game/defences/BuildObjReach.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyCollisionManager.h"
#include "game/enemies/EnemyController.h"

void BuildObjReach::OnTriggerEnter(engine::Collider& other) { Touch(other.gameObject()); }
void BuildObjReach::OnTriggerStay(engine::Collider& other) { Touch(other.gameObject()); }

void BuildObjReach::Touch(engine::GameObject& other) {
  if (!other.CompareTag("Enemy")) return;
  engine::Transform* parent = transform().parent();
  auto* enemy = other.GetComponent<EnemyController>();
  auto* contacts = other.GetComponent<EnemyCollisionManager>();
  if (!parent || !enemy || !contacts || !enemy->aliveFlg || enemy->crStatus != 1) return;
  const auto* agent = other.GetComponentInChildren<engine::NavMeshAgent>();
  // A path still being computed has no final status to judge, so the decision waits for a later
  // stay event.
  if (!agent || !agent->hasPath() || agent->pathPending()) return;
  if (agent->pathStatus() == engine::NavMeshPathStatus::PathComplete) return;
  contacts->ContactBegin(parent->gameObject());
}

void BuildObjReach::AddTo(engine::GameObject& buildObj, engine::Vec3 center, engine::Vec3 size) {
  engine::GameObject* shell = buildObj.world().CreateGameObject("Reach", &buildObj.transform());
  auto* box = shell->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = center;
  // Widened on both sides in x and z only: a 1 by 1 footprint becomes 1.7 by 1.7.
  box->size = size + engine::Vec3(2 * kShell, 0, 2 * kShell);
  shell->AddComponent<BuildObjReach>();
}
