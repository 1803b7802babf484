// Walks its object over the navigation mesh towards a destination as a member of the crowd, steering
// around other agents. Fields are read at every fixed step. When something else moves the Transform
// (a physics push), the agent follows it along the mesh; a move of more than a metre warps it. An agent
// created off the mesh (in the air) joins it once its Transform moves to within a metre of the mesh, or by Warp.
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;      // keeps the path but stands still
  bool updatePosition = true;  // the agent moves the Transform
  bool updateRotation = true;  // the agent turns the Transform towards where it walks

  // False when the agent is not on the mesh or the destination has no mesh near it. The place it
  // already goes to keeps its path (and the crowd's view of the walls around it) unless the mesh
  // changed since; a new place is planned at the next step, once however often it is set.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  void ResetPath();
  // Puts the agent on the mesh at (the nearest point to) `position`, dropping its path.
  bool Warp(Vec3 position);

  bool isOnNavMesh() const;
  NavMeshPathStatus pathStatus() const;
  bool pathPending() const;
  float remainingDistance() const;
  Vec3 desiredVelocity() const;
  Vec3 velocity() const;
  // Where the agent is on the mesh (what it writes to the Transform when updatePosition is on).
  Vec3 nextPosition() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  friend class NavSystem;
  friend struct NavSystem::Impl;
  int index_ = -1;  // in the crowd; -1 when off the mesh
  bool hasDestination_ = false;
  bool destinationFailed_ = false;
  bool arrived_ = false;  // within stopping distance: the crowd holds it still
  bool holding_ = false;  // the crowd's move target is cleared (stopped or arrived)
  Vec3 destination_{0.0f};
  unsigned requestedMeshVersion_ = 0;  // the mesh the crowd's move target was asked on
  Vec3 lastWritten_{std::numeric_limits<float>::quiet_NaN()};
  Vec3 offMeshPosition_{0.0f};
};

}  // namespace engine
