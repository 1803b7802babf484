/*
 * Keeps a navigation agent and the animator in line with one switch, moveFlg, and one destination.
 * Callers set destination, speed and permission to move; each fixed step then either halts the
 * agent and zeroes the animator inputs, or releases it and hands its desired velocity to the
 * character driver. The components are looked up in Awake, so the setters have no agent to pass
 * values to before that.
 */
#include "game/enemies/EdAICharacterControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EdThirdPersonCharacter.h"

ENGINE_METHODS(EdAICharacterControl, ENGINE_METHOD(EdAICharacterControl, Shoot),
               ENGINE_METHOD(EdAICharacterControl, FootR), ENGINE_METHOD(EdAICharacterControl, FootL),
               ENGINE_METHOD(EdAICharacterControl, Land), ENGINE_METHOD(EdAICharacterControl, FootR_naname),
               ENGINE_METHOD(EdAICharacterControl, FootL_naname), ENGINE_METHOD(EdAICharacterControl, FootR_WalkLeft),
               ENGINE_METHOD(EdAICharacterControl, FootL_WalkLeft),
               ENGINE_METHOD(EdAICharacterControl, FootR_WalkRight),
               ENGINE_METHOD(EdAICharacterControl, FootL_WalkRight));

void EdAICharacterControl::Awake() {
  targetPos = initVec3 = kNoTarget;
  agent = gameObject().GetComponentInChildren<engine::NavMeshAgent>(true);
  character = gameObject().GetComponent<EdThirdPersonCharacter>();
  if (auto* a = agent.get()) {
    // The driver turns the body; the agent only carries it.
    a->updateRotation = false;
    a->updatePosition = true;
  }
  m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  moveFlg = false;
}

// An agent without a path does not count as invalid, so it can still be started.
bool EdAICharacterControl::PathInvalid() const {
  const engine::NavMeshAgent* a = agent.get();
  return a && a->hasPath() && a->pathStatus() == engine::NavMeshPathStatus::PathInvalid;
}

void EdAICharacterControl::SetTarget(engine::GameObject* target) {
  // Copies the position once; to follow a moving object the caller has to call again.
  if (target) SetTargetPos(target->transform().position());
}

void EdAICharacterControl::SetTargetPos(engine::Vec3 pos) {
  targetPos = pos;
  if (auto* a = agent.get()) a->SetDestination(pos);
}

void EdAICharacterControl::SetMove(bool argFlg) {
  // The request is dropped, not queued, and moveFlg keeps its old value. SetTargetPos has no such
  // guard, so a new destination can still be given.
  if (PathInvalid()) return;
  moveFlg = argFlg;
  if (auto* a = agent.get()) {
    a->updatePosition = argFlg;
    a->isStopped = !argFlg;
  }
}

void EdAICharacterControl::SetNavimeshSpeed(float argSp) {
  if (PathInvalid()) return;
  speed_ = argSp;
  if (auto* a = agent.get()) a->speed = argSp;
}

void EdAICharacterControl::FixedUpdate() {
  auto* anim = m_Animator.get();
  engine::NavMeshAgent* a = agent.get();
  // A path that turns invalid halts the agent without clearing moveFlg, so walking resumes by
  // itself once the path is usable again.
  if (PathInvalid() || !moveFlg) {
    if (a) {
      a->updatePosition = false;
      a->isStopped = true;
    }
    if (anim && anim->HasParameter("Input Z")) anim->SetFloat("Input Z", 0.0f);
    if (anim && anim->HasParameter("Input X")) anim->SetFloat("Input X", 0.0f);
    return;
  }
  if (a) {
    a->updatePosition = true;
    a->isStopped = false;
  }
  // Still the sentinel, so no destination was ever given and the driver must not turn the body.
  if (targetPos == initVec3) return;
  if (auto* driver = character.get()) driver->Move(a ? a->desiredVelocity() : engine::Vec3(0.0f), false, false);
}

void EdAICharacterControl::DumpFields(nlohmann::ordered_json& out) const {
  out["moveFlg"] = moveFlg;
  out["targetPos"] = {targetPos.x, targetPos.y, targetPos.z};
  out["speed"] = speed_;
}
