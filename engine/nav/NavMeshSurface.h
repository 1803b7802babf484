// Builds the navigation mesh from the solid box and mesh colliders under its object (the ground and
// the placed build objects). UpdateNavMesh rebuilds only the tiles that changed colliders touch.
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
