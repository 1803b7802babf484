#include "engine/physics/detail/FaceContact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <new>

namespace engine::detail {

namespace {

// Where a capsule lies over a box face, in the box's frame: the face, and for each end of the
// capsule's spine its point deepest towards the face and how far that point is out of the face
// (negative: into the box). A capsule lying flat touches with both.
struct Face {
  int axis = -1;
  float sign = 0.0f;
  btVector3 deepest[2];
  float distance[2] = {0.0f, 0.0f};
};

// The face whose plane alone decides the contact: the capsule's bounds lie within the face's
// rectangle and reach into the box less deep than both the sides and the middle.
Face FaceUnder(const btBoxShape& box, const btCapsuleShape& capsule, const btTransform& capsuleInBox) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 centre = capsuleInBox.getOrigin();
  const btVector3 spine = capsuleInBox.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  const float r = capsule.getRadius();
  const btVector3 reach = spine.absolute() + btVector3(r, r, r);
  const btVector3 lo = centre - reach, hi = centre + reach;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float side = std::min({lo[u] + half[u], half[u] - hi[u], lo[v] + half[v], half[v] - hi[v]});
    if (side <= 0.0f) continue;
    const float limit = std::min(side, static_cast<float>(half[axis]));
    float sign = 0.0f;
    if (half[axis] - lo[axis] < limit)
      sign = 1.0f;
    else if (hi[axis] + half[axis] < limit)
      sign = -1.0f;
    else
      continue;
    Face f;
    f.axis = axis;
    f.sign = sign;
    btVector3 normal(0, 0, 0);
    normal[axis] = sign;
    for (int end = 0; end < 2; ++end) {
      f.deepest[end] = centre + (end ? spine : -spine) - normal * r;
      f.distance[end] = sign * f.deepest[end][axis] - static_cast<float>(half[axis]);
    }
    return f;
  }
  return {};
}

class FaceContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  FaceContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                       const btCollisionObjectWrapper* body1, btCollisionAlgorithmCreateFunc& general)
      : btActivatingCollisionAlgorithm(ci, body0, body1),
        boxIs0_(body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    // The general test fills the same manifold, so that points persist across the switch.
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = manifold_;
    general_ = general.CreateCollisionAlgorithm(shared, body0, body1);
  }
  ~FaceContactAlgorithm() override {
    general_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(general_);
    m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* boxWrap = boxIs0_ ? body0 : body1;
    const btCollisionObjectWrapper* capsuleWrap = boxIs0_ ? body1 : body0;
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const btTransform& boxWorld = boxWrap->getWorldTransform();
    const Face face = FaceUnder(box, capsule, boxWorld.inverseTimes(capsuleWrap->getWorldTransform()));
    if (face.axis < 0) {
      general_->processCollision(body0, body1, info, result);
    } else {
      btVector3 local(0, 0, 0);
      local[face.axis] = face.sign;
      const btVector3 normal = boxWorld.getBasis() * local;  // out of the face
      for (int end = 0; end < 2; ++end) {
        if (face.distance[end] >= manifold_->getContactBreakingThreshold()) continue;
        const btVector3 deepest = boxWorld(face.deepest[end]);
        // The normal is given on the second body, and the point on it.
        if (boxIs0_)
          result->addContactPoint(-normal, deepest, face.distance[end]);
        else
          result->addContactPoint(normal, deepest - normal * face.distance[end], face.distance[end]);
      }
    }
    result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override {
    return general_->calculateTimeOfImpact(body0, body1, info, result);
  }

  void getAllContactManifolds(btManifoldArray& out) override { out.push_back(manifold_); }

 private:
  bool boxIs0_;
  btPersistentManifold* manifold_ = nullptr;
  btCollisionAlgorithm* general_ = nullptr;
};

}  // namespace

btCollisionAlgorithm* FaceContactCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                      const btCollisionObjectWrapper* body0,
                                                                      const btCollisionObjectWrapper* body1) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FaceContactAlgorithm));
  return new (mem) FaceContactAlgorithm(ci, body0, body1, general_);
}

void FaceContactCreateFunc::Register(btCollisionDispatcher& dispatcher) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, this);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, this);
}

}  // namespace engine::detail
