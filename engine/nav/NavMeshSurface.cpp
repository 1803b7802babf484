/*
 * Passes a surface's build and update requests to its world's NavSystem, adding one if needed.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"

namespace engine {

void NavMeshSurface::BuildNavMesh() { world().GetOrAddSubsystem<NavSystem>().Build(*this); }
void NavMeshSurface::UpdateNavMesh() { world().GetOrAddSubsystem<NavSystem>().Update(*this); }

}  // namespace engine
