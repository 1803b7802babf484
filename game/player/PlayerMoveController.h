// Moves the hero with the move stick relative to the way it faces (the camera turns it), keeps it
// on the field, and handles jump, landing, shield and footsteps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
class CapsuleCollider;
}  // namespace engine
class FootstepContoller;

class PlayerMoveController : public engine::Behaviour {
 public:
  static constexpr float MAX_MOVE_POS = 48.0f;
  static constexpr float BASE_SPEED = 9.5f;

  engine::Ref<FootstepContoller> E_FootstepContoller;
  float m_JumpPower = 1.1f;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::CapsuleCollider> m_Capsule;
  float m_CapsuleHeight = 0;
  engine::Vec3 m_CapsuleCenter{0.0f};
  bool MoveFlg = true;
  float EffectAddSpeed = 0;
  bool JumpingFlg = false;
  float LastFoorRTime = 0, LastFoorLTime = 0;
  bool BlockingFlg = false;
  engine::Vec2 RunAxis{0.0f};
  // Footsteps heard so far (the sound behaviour plays them; tests count them).
  int footstepCount = 0;

  void Start() override;
  void FixedUpdate() override;

  void JumpAction();
  void LandAction();
  void ShieldStartAction();
  void ShieldEndAciton();
  void SetEffectSpeed(float AddSpeedPer) { EffectAddSpeed = AddSpeedPer * BASE_SPEED; }

  void FootR();
  void FootL();
  void FootR_naname() { PlayFootstep(); }
  void FootL_naname() { PlayFootstep(); }
  void FootR_WalkLeft() { PlayFootstep(); }
  void FootL_WalkLeft() { PlayFootstep(); }
  void FootR_WalkRight() { PlayFootstep(); }
  void FootL_WalkRight() { PlayFootstep(); }
  void Shoot() {}
  void Land() {}

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void PlayFootstep();
};
