/*
 * Turns enemy contacts with the shell into contacts with the build object itself. Enter and stay
 * events both end in Touch, which drops unsuitable bodies by cheap state checks, then asks the
 * navigation mesh and hands the shell's parent to the enemy's EnemyCollisionManager. AddTo makes
 * the shell a child of the build object, and Touch relies on that parent link.
 */
#include "game/defences/BuildObjReach.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EdAICharacterControl.h"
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
  const auto* walker = other.GetComponent<EdAICharacterControl>();
  if (!walker || walker->targetPos == walker->initVec3) return;
  // The agent re-plans towards its goal every step and halts at the end of a way that stops short,
  // so its own status cannot tell a closed way: ask the mesh, once in a while per enemy.
  const double now = world().time().fixedTimeNow();
  // The next allowed time is kept on the enemy, so overlapping shells share one query per
  // interval: checked at 10.0 s, it waits until 10.25 s.
  if (now < contacts->nextReachCheck) return;
  contacts->nextReachCheck = now + kCheckInterval;
  const auto* nav = world().GetSubsystem<engine::NavSystem>();
  if (!nav || !nav->HasNavMesh()) return;
  const auto* agent = other.GetComponentInChildren<engine::NavMeshAgent>();
  const engine::Vec3 from = agent ? agent->nextPosition() : other.transform().position();
  // Every status but a complete path, a partial one included, counts as closed.
  if (nav->CalculatePath(from, walker->targetPos).status == engine::NavMeshPathStatus::PathComplete) return;
  contacts->ContactBegin(parent->gameObject());
}

void BuildObjReach::AddTo(engine::GameObject& buildObj, engine::Vec3 center, engine::Vec3 size) {
  engine::GameObject* shell = buildObj.world().CreateGameObject("Reach", &buildObj.transform());
  auto* box = shell->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = center;
  // The margin goes on both sides: a box 2 wide becomes 2.7 in x and z, its height unchanged.
  box->size = size + engine::Vec3(2 * kShell, 0, 2 * kShell);
  shell->AddComponent<BuildObjReach>();
}
