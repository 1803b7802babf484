/*
 * Queues velocity, force and move requests in pending fields instead of writing them to Bullet, so
 * they can be made before a body exists. The velocity getters count what is pending, so a caller
 * reads back what it has just set, while position and sleep state come from the live body alone.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Body.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
// A body that is unbuilt or not dynamic fails here, and the getters then fall back to pending
// values, zero or the Transform.
bool Live(const detail::PhysicsBody* b) { return b && b->built && b->body && b->dynamic; }
}  // namespace

void Rigidbody::OnEnable() { world().GetOrAddSubsystem<PhysicsWorld>(); }

void Rigidbody::OnDestroy() {
  // The body is rebuilt without this rigid body at the next step.
  if (driver_) {
    driver_->rigidbody = nullptr;
    driver_->built = false;
    driver_ = nullptr;
  }
}

Vec3 Rigidbody::velocity() const {
  if (pendingVelocity_) return *pendingVelocity_ + pendingDeltaV_;
  if (Live(driver_)) return FromBt(driver_->body->getLinearVelocity()) + pendingDeltaV_;
  return pendingDeltaV_;
}

// Drops the change gathered so far: AddForce calls made earlier are lost, later ones add to v.
void Rigidbody::SetVelocity(Vec3 v) {
  pendingVelocity_ = v;
  pendingDeltaV_ = Vec3(0.0f);
}

Vec3 Rigidbody::angularVelocity() const {
  if (pendingAngular_) return *pendingAngular_;
  return Live(driver_) ? FromBt(driver_->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vec3 w) { pendingAngular_ = w; }

// With mass 2 and a step of 0.02, a Force of 10 adds 0.1 and an Impulse of 10 adds 5. The mass
// floor keeps a zero or negative mass out of the division.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  const float dt = world().time().fixedDeltaTime;
  const float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force:
      pendingDeltaV_ += force * dt / m;
      break;
    case ForceMode::Acceleration:
      pendingDeltaV_ += force * dt;
      break;
    case ForceMode::Impulse:
      pendingDeltaV_ += force / m;
      break;
    case ForceMode::VelocityChange:
      pendingDeltaV_ += force;
      break;
  }
}

void Rigidbody::MovePosition(Vec3 p) { movePosition_ = p; }
void Rigidbody::MoveRotation(Quat q) { moveRotation_ = glm::normalize(q); }

Vec3 Rigidbody::position() const {
  if (Live(driver_)) return FromBt(driver_->body->getWorldTransform().getOrigin());
  return transform().position();
}

bool Rigidbody::IsSleeping() const {
  if (!Live(driver_)) return false;
  return driver_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  wantSleep_ = false;
  if (Live(driver_)) driver_->body->activate(true);
}

void Rigidbody::Sleep() { wantSleep_ = true; }

}  // namespace engine
