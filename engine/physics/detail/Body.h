// Internal: the Bullet side of one collider. Only the physics sources include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/ComponentChain.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct PhysicsBody;
// The body a Bullet object or broadphase proxy belongs to (null for the query objects).
inline PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }
inline PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
  return BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// Everything a body was built from; a change means the body is built anew.
struct BodySignature {
  std::array<float, 12> numbers{};
  int kind = 0;
  bool trigger = false;
  bool dynamic = false;
  bool queryOnly = false;
  const void* attached = nullptr;
  std::size_t meshSize = 0;
  bool operator==(const BodySignature&) const = default;
};

// Which collider class a body stands for (a component's class never changes).
enum class ShapeClass { Unknown, Box, Sphere, Capsule, Mesh, Other };

struct PhysicsBody {
  Collider* collider = nullptr;
  std::uint64_t id = 0;  // the collider's
  ShapeClass shapeClass = ShapeClass::Unknown;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btConvexShape> sweepShape;  // slightly smaller, for sweeps of dynamic bodies
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btRigidBody> body;
  BodySignature signature;
  bool built = false;
  bool dynamic = false;
  bool trigger = false;
  Rigidbody* rigidbody = nullptr;      // set when this body carries a Rigidbody (dynamic or kinematic)
  Rigidbody* attached = nullptr;       // the attached rigid body (for pair filtering)
  unsigned long long version = ~0ull;  // Transform version the body last agreed with
  Vec3 centerOffset{0.0f};             // shape centre in the object's frame, scaled
  Vec3 previousPosition{0.0f};         // before the last step, for fast movers
  float ccdThreshold = 0.0f;
  // What the signature was last worked out from, so that a step where none of it changed skips
  // the component lookups: the component lists from the object up, the object's own live rigid
  // body, how many colliders the object had, and the Transform version the scale was read at.
  ComponentChain chain;
  Rigidbody* ownRigidbody = nullptr;
  int colliderCount = 0;
  unsigned long long scaleVersion = ~0ull;
};

}  // namespace engine::detail
