// The nav-mesh walker of enemies and sword soldiers: walks the body over the navigation mesh to a
// destination when allowed to, and stands otherwise; the driver turns the body and feeds the
// animator.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class EdThirdPersonCharacter;

class EdAICharacterControl : public engine::Behaviour {
 public:
  static constexpr engine::Vec3 kNoTarget{9999.0f, 9999.0f, 9999.0f};

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<EdThirdPersonCharacter> character;
  engine::Vec3 targetPos = kNoTarget;
  engine::Vec3 initVec3 = kNoTarget;
  bool moveFlg = false;
  engine::Ref<engine::Animator> m_Animator;

  void Awake() override;
  void FixedUpdate() override;

  void SetTarget(engine::GameObject* target);
  void SetTargetPos(engine::Vec3 pos);
  void SetMove(bool argFlg);
  void SetNavimeshSpeed(float argSp);
  // The speed last given (what the agent walks at).
  float speed() const { return speed_; }
  bool PathInvalid() const;

  void Shoot() {}
  void FootR() {}
  void FootL() {}
  void Land() {}
  void FootR_naname() {}
  void FootL_naname() {}
  void FootR_WalkLeft() {}
  void FootL_WalkLeft() {}
  void FootR_WalkRight() {}
  void FootL_WalkRight() {}

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  float speed_ = 0;
};
