// Internal: contacts of a capsule with a box face it stands on (the ground, the top of a block).
// While the capsule's bounds lie over one face of the box, not reaching its sides or its middle, the
// box's nearest feature is that face, and the contact is the capsule's deepest point against the
// face's plane: one support point instead of the general convex test, which takes over everywhere
// else (edges, sides, deep inside).
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class FaceContactCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  // `general` makes the convex test used off the faces; it must outlive this.
  explicit FaceContactCreateFunc(btCollisionAlgorithmCreateFunc& general) : general_(general) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
  // Makes capsule-box pairs of `dispatcher` use this.
  void Register(btCollisionDispatcher& dispatcher);

 private:
  btCollisionAlgorithmCreateFunc& general_;
};

}  // namespace engine::detail
