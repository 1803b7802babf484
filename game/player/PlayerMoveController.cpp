/*
 * Moves the hero on each physics step and keeps the movement states that other behaviours read.
 * FixedUpdate turns RunAxis into a position and animator values, as long as MoveFlg allows it. The
 * jump, landing and shield actions change the flags: PlayerCollisionManager reads JumpingFlg and
 * calls LandAction on ground contact, and reads BlockingFlg to raise the defence. Footstep methods
 * share PlayFootstep, which counts and plays the sound.
 */
#include "game/player/PlayerMoveController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/FootstepContoller.h"

using engine::Vec3;

ENGINE_METHODS(PlayerMoveController, ENGINE_METHOD(PlayerMoveController, JumpAction),
               ENGINE_METHOD(PlayerMoveController, LandAction), ENGINE_METHOD(PlayerMoveController, ShieldStartAction),
               ENGINE_METHOD(PlayerMoveController, ShieldEndAciton),
               ENGINE_METHOD(PlayerMoveController, SetEffectSpeed), ENGINE_METHOD(PlayerMoveController, FootR),
               ENGINE_METHOD(PlayerMoveController, FootL), ENGINE_METHOD(PlayerMoveController, FootR_naname),
               ENGINE_METHOD(PlayerMoveController, FootL_naname), ENGINE_METHOD(PlayerMoveController, FootR_WalkLeft),
               ENGINE_METHOD(PlayerMoveController, FootL_WalkLeft),
               ENGINE_METHOD(PlayerMoveController, FootR_WalkRight),
               ENGINE_METHOD(PlayerMoveController, FootL_WalkRight), ENGINE_METHOD(PlayerMoveController, Shoot),
               ENGINE_METHOD(PlayerMoveController, Land));

void PlayerMoveController::Start() {
  JumpingFlg = false;
  MoveFlg = true;
  BlockingFlg = false;
  m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  m_Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  m_Capsule = gameObject().GetComponent<engine::CapsuleCollider>();
  if (auto* capsule = m_Capsule.get()) {
    m_CapsuleHeight = capsule->height;
    m_CapsuleCenter = capsule->center;
  }
  // The camera turns the hero; contacts must not.
  if (auto* rb = m_Rigidbody.get()) rb->freezeRotation = true;
  E_FootstepContoller = gameObject().GetComponentInChildren<FootstepContoller>(true);
  // Starting both timers at the current time keeps each foot silent for the first 0.3 seconds.
  LastFoorRTime = LastFoorLTime = static_cast<float>(world().time().time());
}

void PlayerMoveController::FixedUpdate() {
  // Blocking zeroes only this local axis. RunAxis keeps its value, so a stick still held moves the
  // hero again once the shield is lowered.
  const engine::Vec2 axis = MoveFlg ? RunAxis : engine::Vec2(0.0f);
  // SetEffectSpeed(0.2) stores 1.9, which makes the speed 11.4; a full forward push over a 0.02
  // second step then moves the hero 0.228 units.
  const float speed = BASE_SPEED + EffectAddSpeed;
  const Vec3 v = transform().rotation() * Vec3(axis.x * speed, 0.0f, axis.y * speed);
  Vec3 p = transform().position() + v * world().time().deltaTime();
  // Only x and z are limited, to 48 units either side of the origin; height is left to physics.
  p.x = std::clamp(p.x, -MAX_MOVE_POS, MAX_MOVE_POS);
  p.z = std::clamp(p.z, -MAX_MOVE_POS, MAX_MOVE_POS);
  // Through the rigid body the hero slides along the egg, blocks and walls instead of entering them.
  if (auto* rb = m_Rigidbody.get(); rb && rb->isActiveAndEnabled())
    rb->MovePosition(p);
  else
    transform().SetPosition(p);
  if (auto* anim = m_Animator.get()) {
    const bool moving = axis != engine::Vec2(0.0f);
    anim->SetBool("Moving", moving);
    // The direction inputs are written only while moving, so the animator keeps the last direction
    // when the hero stops.
    if (moving) {
      anim->SetFloat("Input X", axis.x * 2);
      anim->SetFloat("Input Z", axis.y * 2);
    }
  }
}

// JumpingFlg blocks a second jump in the air until LandAction clears it.
void PlayerMoveController::JumpAction() {
  if (JumpingFlg) return;
  JumpingFlg = true;
  if (auto* anim = m_Animator.get()) anim->SetTrigger("JumpTrg");
  if (auto* rb = m_Rigidbody.get()) {
    const Vec3 v = rb->velocity();
    // The vertical speed is replaced, not added to, so each jump starts equally fast whatever the
    // fall or climb before it; the horizontal speed is kept.
    rb->SetVelocity({v.x, m_JumpPower, v.z});
  }
}

void PlayerMoveController::LandAction() {
  JumpingFlg = false;
  if (auto* anim = m_Animator.get()) anim->SetTrigger("LandTrg");
  PlayFootstep();
}

// Clearing MoveFlg holds the hero in place for as long as the shield is up.
void PlayerMoveController::ShieldStartAction() {
  if (auto* anim = m_Animator.get()) anim->SetBool("BlockFlg", true);
  BlockingFlg = true;
  MoveFlg = false;
}

void PlayerMoveController::ShieldEndAciton() {
  if (auto* anim = m_Animator.get()) anim->SetBool("BlockFlg", false);
  MoveFlg = true;
  BlockingFlg = false;
}

// Calls within 0.3 seconds of this foot's last sound are dropped, so overlapping calls do not
// double the step. Each foot has its own timer, so a quick left step after a right one is still
// heard. The diagonal and sideways variants skip this limit.
void PlayerMoveController::FootR() {
  const float now = static_cast<float>(world().time().time());
  if (now - LastFoorRTime > 0.3f) {
    LastFoorRTime = now;
    PlayFootstep();
  }
}

void PlayerMoveController::FootL() {
  const float now = static_cast<float>(world().time().time());
  if (now - LastFoorLTime > 0.3f) {
    LastFoorLTime = now;
    PlayFootstep();
  }
}

void PlayerMoveController::PlayFootstep() {
  ++footstepCount;
  if (auto* steps = E_FootstepContoller.get()) steps->PlayFootstepSE();
}

void PlayerMoveController::DumpFields(nlohmann::ordered_json& out) const {
  out["MoveFlg"] = MoveFlg;
  out["BlockingFlg"] = BlockingFlg;
  out["JumpingFlg"] = JumpingFlg;
  out["RunAxis"] = {RunAxis.x, RunAxis.y};
}
