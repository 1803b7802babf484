// Builds the navigation mesh from the solid box and mesh colliders under its object (the ground and
// the placed build objects); triggers and objects with a NavMeshAgent are left out. UpdateNavMesh
// rebuilds only the tiles that added, moved or removed colliders touch (plus the agents' margin), then
// puts agents that new geometry covered back on the mesh nearby.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface : public Behaviour {
 public:
  NavMeshBuildSettings settings;

  void BuildNavMesh();
  void UpdateNavMesh();
};

}  // namespace engine
