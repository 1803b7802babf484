// Internal: the pairs of colliders that touch, from step to step, and the begin, stay and end of
// each pair told to both sides. Only the physics sources include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/BodyList.h"
#include "engine/physics/detail/ContactEvents.h"

namespace engine::detail {

class ContactPairs {
 public:
  // After a step: the pairs touching now (the manifolds of `dispatcher`, and the triggers that
  // fast bodies passed through, found by rays in `dynamics`) against those of the step before;
  // tells each side what began, went on and ended.
  void Update(btCollisionDispatcher& dispatcher, btDiscreteDynamicsWorld& dynamics, BodyList& bodies);
  // Ends every pair of `c` now and tells both sides that heard its begin.
  void EndPairsOf(Collider& c);

 private:
  struct PairKey {
    std::uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  struct PairState {
    Collider* a = nullptr;  // lower id
    Collider* b = nullptr;
    bool trigger = false;
    bool announcedA = false, announcedB = false;
  };

  struct Event {
    EventKind kind;
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool toA, toB;                       // for exits: who heard the begin
    std::vector<ContactPoint> contacts;  // from a's point of view (normal towards a)
    Vec3 relativeVelocity{0.0f};
  };

  // One sighting of a pair in a step.
  struct Touch {
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool hasRelVel;
    Vec3 relVel;
    size_t from, to;  // its points in touchPoints_
  };
  // A pair touching now: a run of its sightings in touches_.
  struct Run {
    size_t begin, end;
  };

  void CollectTouching(btCollisionDispatcher& dispatcher, btDiscreteDynamicsWorld& dynamics, BodyList& bodies);
  void Deliver(Event& e);
  static Event ExitOf(const PairKey& key, const PairState& s);

  std::map<PairKey, PairState> pairs_;
  // Reused from step to step: the sightings of the step, in the order they were made, and runs.
  std::vector<Touch> touches_;
  std::vector<ContactPoint> touchPoints_;
  std::vector<Run> runs_;
};

}  // namespace engine::detail
