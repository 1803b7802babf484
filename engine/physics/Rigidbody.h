// A rigid body moved by the physics step: gravity, forces, contacts. Kinematic bodies follow their
// Transform instead. The body's shape is the collider on the same object (a solid one first).
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct PhysicsBody;
}

enum class ForceMode {
  Force,           // newtons acting for one fixed step: Δv = F · step / mass
  Acceleration,    // Δv = a · step
  Impulse,         // Δv = I / mass
  VelocityChange,  // Δv = v
};

class Rigidbody : public Behaviour {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;  // linear: v *= 1 - drag · step each step
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Accumulated until the next physics step.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Moves the body to `position` at the next step. A dynamic body sweeps its shape there and slides
  // along solid colliders in the way, so it never enters them; a kinematic body just goes there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  // The body's centre of its shape's position as the physics sees it (its Transform otherwise).
  Vec3 position() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsBody;
  detail::PhysicsBody* driver_ = nullptr;  // body of the collider that carries this rigid body
  Vec3 pendingDeltaV_{0.0f};
  std::optional<Vec3> pendingVelocity_;
  std::optional<Vec3> pendingAngular_;
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
  bool wantSleep_ = false;
};

}  // namespace engine
