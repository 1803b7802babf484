// The walker's animator driver: turns the body towards the walking direction and feeds the
// animator's "Moving", "Input X" and "Input Z".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
class CapsuleCollider;
}  // namespace engine

class EdThirdPersonCharacter : public engine::Behaviour {
 public:
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  engine::Vec3 m_GroundNormal{0.0f};
  float m_GroundCheckDistance = 0.1f;
  float m_OrigGroundCheckDistance = 0.1f;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::CapsuleCollider> m_Capsule;
  float m_CapsuleHeight = 0;
  engine::Vec3 m_CapsuleCenter{0.0f};

  void Awake() override;
  // `crouch` and `jump` are ignored.
  void Move(engine::Vec3 move, bool crouch, bool jump);
};
