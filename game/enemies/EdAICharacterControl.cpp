#include "game/enemies/EdAICharacterControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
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
  character = gameObject().GetComponent<EdThirdPersonCharacter>();
  m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  moveFlg = false;
}

bool EdAICharacterControl::PathInvalid() const { return false; }

void EdAICharacterControl::SetTarget(engine::GameObject* target) {
  if (target) SetTargetPos(target->transform().position());
}

void EdAICharacterControl::SetTargetPos(engine::Vec3 pos) { targetPos = pos; }

void EdAICharacterControl::SetMove(bool argFlg) {
  if (PathInvalid()) return;
  moveFlg = argFlg;
}

void EdAICharacterControl::SetNavimeshSpeed(float argSp) {
  if (PathInvalid()) return;
  speed_ = argSp;
}

void EdAICharacterControl::FixedUpdate() {
  auto* anim = m_Animator.get();
  if (PathInvalid() || !moveFlg) {
    if (anim && anim->HasParameter("Input Z")) anim->SetFloat("Input Z", 0.0f);
    if (anim && anim->HasParameter("Input X")) anim->SetFloat("Input X", 0.0f);
    return;
  }
  if (targetPos == initVec3) return;
}

void EdAICharacterControl::DumpFields(nlohmann::ordered_json& out) const {
  out["moveFlg"] = moveFlg;
  out["targetPos"] = {targetPos.x, targetPos.y, targetPos.z};
  out["speed"] = speed_;
}
