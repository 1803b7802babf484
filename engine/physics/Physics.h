// The physics world of a World: steps Bullet at each fixed step, keeps bodies in line with their
// Transforms, and reports contact and trigger begins and ends to the behaviours of both objects.
//
// Events: a pair of colliders touches when Bullet's manifold for them has a point. After every step
// the set of touching pairs is compared with the previous one; each begin and end is delivered
// once, to the enabled behaviours of both colliders' own objects. Solid pairs report only when one
// side is a dynamic rigid body; trigger pairs when one side has a rigid body. Colliders under the
// same rigid body never meet. Every begin of a step reaches both sides, even when the first side's
// handler destroys its own object: the second side is told of it as it was at the contact. A
// collider that is switched off, removed or destroyed ends its pairs (the survivor hears the end;
// a destroyed object hears nothing more).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;
class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

// Which colliders a cast may stop at (an empty filter takes them all).
using CastFilter = std::function<bool(const Collider&)>;

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void Run(Phase phase, float dt) override;
  void OnObjectRemoved(GameObject& object) override;

  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = true);
  // Sweeps a sphere of `radius` from `origin` along `direction`: the first solid collider it
  // touches that `accept` takes, query-only ones included; `distance` is how far the centre went.
  std::optional<RaycastHit> SphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                       const CastFilter& accept = {});
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, bool hitTriggers = true);

  // Colliders call these from their lifecycle hooks.
  void Register(Collider& collider);
  void Unregister(Collider& collider);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Queries over a World's physics.
namespace physics {
std::optional<RaycastHit> Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                  bool hitTriggers = true);
std::optional<RaycastHit> SphereCast(World& world, Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                     const CastFilter& accept = {});
std::vector<Collider*> OverlapSphere(World& world, Vec3 center, float radius, bool hitTriggers = true);
}  // namespace physics

}  // namespace engine
