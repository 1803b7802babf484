// Colliders give an object a physical shape. A solid collider blocks rigid bodies; a trigger only
// reports overlaps. A collider without a Rigidbody on its object follows its Transform.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct PhysicsBody;
}

class Collider : public Behaviour, public BoundsSource {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // Meets no other collider and no ray cast: only a SphereCast that asks for such colliders finds
  // it. For scenery that should stop a view but not the characters walking past it.
  bool queryOnly = false;
  Vec3 center{0.0f};  // offset of the shape in the object's local space
  float friction = 0.5f;

  // The Rigidbody on this object or the nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;
  // The point of this collider's world bounds nearest to `p` (p itself when inside).
  Vec3 ClosestPointOnBounds(Vec3 p) const { return worldBounds().ClosestPoint(p); }
  Bounds bounds() const { return worldBounds(); }

  BoundsKind boundsKind() const override { return BoundsKind::Collider; }
  // Unique for the life of the process; keys for pair tracking and navigation sources.
  std::uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct detail::PhysicsBody;
  friend class PhysicsWorld;
  std::uint64_t id_;
  detail::PhysicsBody* body_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  Bounds worldBounds() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Bounds worldBounds() const override;
};

// A capsule along the local axis `direction` (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Bounds worldBounds() const override;
};

// Triangles in the object's local space. A concave mesh only suits objects that do not move under
// physics (static or kinematic); `convex` uses the hull of the vertices instead.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  bool convex = false;
  Bounds worldBounds() const override;
};

}  // namespace engine
