/*
 * Finds the NavMeshSurface on its own object in Awake, builds the mesh in Start and passes later
 * requests on; without a surface each call does nothing.
 */
#include "game/defences/BuildNavmesh.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

ENGINE_METHODS(BuildNavmesh, ENGINE_METHOD(BuildNavmesh, BuildNaviMesh), ENGINE_METHOD(BuildNavmesh, UpdateNaviMesh));

void BuildNavmesh::Awake() { _surface = gameObject().GetComponent<engine::NavMeshSurface>(); }

void BuildNavmesh::Start() { BuildNaviMesh(); }

void BuildNavmesh::BuildNaviMesh() {
  if (auto* s = _surface.get()) s->BuildNavMesh();
}

void BuildNavmesh::UpdateNaviMesh() {
  if (auto* s = _surface.get()) s->UpdateNavMesh();
}
