// On the root of placed build objects (tag "BuildNavimesh"): builds the navigation mesh from the
// ground and the build objects once, and updates it (only the tiles a change touches) on request.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshSurface;
}

class BuildNavmesh : public engine::Behaviour {
 public:
  engine::Ref<engine::NavMeshSurface> _surface;

  void Awake() override;
  void Start() override;
  void BuildNaviMesh();
  void UpdateNaviMesh();
};
