/*
 * Computes the world bounds of the collider shapes from their Transforms and keeps a collider
 * registered with its world's PhysicsWorld while it is enabled. Enabling adds that subsystem if
 * needed; disabling and destroying only look it up, so tearing a world down does not create one.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextColliderId{1};

Bounds BoundsOfPoints(const Transform& t, const Vec3* pts, size_t n) {
  const Mat4 m = t.localToWorldMatrix();
  Vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 w = Vec3(m * Vec4(pts[i], 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  // Without points lo and hi would stay inverted (1e30 and -1e30), so the bounds shrink to the
  // object's position.
  if (n == 0) lo = hi = t.position();
  return Bounds::FromMinMax(lo, hi);
}

Bounds BoxBounds(const Transform& t, Vec3 center, Vec3 size) {
  Vec3 corners[8];
  // The low three bits of i choose the sides: i = 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) corners[i] = center + size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  return BoundsOfPoints(t, corners, 8);
}
}  // namespace

Collider::Collider() : id_(nextColliderId++) {}
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* r = gameObject().GetComponentInParent<Rigidbody>();
  return r && r->IsAlive() ? r : nullptr;
}

void Collider::OnEnable() { world().GetOrAddSubsystem<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() {
  if (auto* p = world().GetSubsystem<PhysicsWorld>()) p->Unregister(*this);
}
void Collider::OnDestroy() { OnDisable(); }

Bounds BoxCollider::worldBounds() const { return BoxBounds(transform(), center, size); }

Bounds SphereCollider::worldBounds() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // The largest axis scale wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
  const float r = radius * std::max({s.x, s.y, s.z});
  return {transform().TransformPoint(center), Vec3(r)};
}

Bounds CapsuleCollider::worldBounds() const {
  const int axis = std::clamp(direction, 0, 2);
  const Vec3 s = glm::abs(transform().lossyScale());
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  const float r = radius * across;
  // Distance from the middle to a cap's centre: height 2 and radius 0.5 at scale 1 give 0.5. A
  // capsule shorter than its caps becomes a sphere.
  const float half = std::max(0.0f, height * s[axis] * 0.5f - r);
  Vec3 along(0.0f);
  along[axis] = 1.0f;
  const Vec3 c = transform().TransformPoint(center);
  const Vec3 d = transform().rotation() * along * half;
  Bounds b = Bounds::FromMinMax(glm::min(c - d, c + d) - Vec3(r), glm::max(c - d, c + d) + Vec3(r));
  return b;
}

Bounds MeshCollider::worldBounds() const { return BoundsOfPoints(transform(), vertices.data(), vertices.size()); }

}  // namespace engine
