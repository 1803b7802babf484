/*
 * Turns a desired world velocity into a rotation of the body and the animator inputs, without
 * moving the position itself. Awake gathers the components once, and Move does the rest on each
 * call from the walker.
 */
#include "game/enemies/EdThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using engine::Vec3;

void EdThirdPersonCharacter::Awake() {
  m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  m_Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  m_Capsule = gameObject().GetComponent<engine::CapsuleCollider>();
  if (auto* capsule = m_Capsule.get()) {
    m_CapsuleHeight = capsule->height;
    m_CapsuleCenter = capsule->center;
  }
  // Only the driver turns the body.
  if (auto* body = m_Rigidbody.get()) body->freezeRotation = true;
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void EdThirdPersonCharacter::Move(Vec3 move, bool, bool) {
  const float dt = world().time().deltaTime();
  Vec3 local = transform().InverseTransformDirection(move);
  // Projection on the ground plane; a zero normal leaves the vector as it is.
  const float n2 = glm::dot(m_GroundNormal, m_GroundNormal);
  if (n2 > 1e-12f) local -= m_GroundNormal * (glm::dot(local, m_GroundNormal) / n2);
  // Angle in radians from straight ahead, positive towards local +x. A zero velocity gives 0 and
  // so no turn.
  m_TurnAmount = std::atan2(local.x, local.z);
  m_ForwardAmount = local.z;
  // Rises from the stationary to the moving speed as the forward part goes from 0 to 1: with 180
  // and 360, a forward part of 0.5 gives 270. The clamp keeps walking backwards at 180.
  const float turnSpeed =
      m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
  transform().Rotate(Vec3(0, m_TurnAmount * turnSpeed * dt, 0), engine::Space::World);
  if (auto* anim = m_Animator.get()) {
    if (anim->HasParameter("Moving")) anim->SetBool("Moving", true);
    if (anim->HasParameter("Input Z")) anim->SetFloat("Input Z", m_ForwardAmount, 0.1f, dt);
    if (anim->HasParameter("Input X")) anim->SetFloat("Input X", m_TurnAmount, 0.1f, dt);
  }
}
