// The navigation mesh of a World: a tiled Recast/Detour mesh built from a NavMeshSurface's geometry,
// the crowd that moves NavMeshAgents over it, and path queries. One mesh per World: the surface that
// built last owns it.
//
// The crowd runs at each fixed step before the physics step (Phase::FixedBeforePhysics): agents move
// their objects, then the physics step sees them where they went.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;
class NavMeshSurface;
class NavMeshAgent;
class NavMeshObstacle;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;  // from the start to the end, both included
  float length() const;
};

// Voxel and agent sizes of the mesh. A 45-degree ramp needs cells of 0.25 and a climb that is a
// whole number of cell heights.
struct NavMeshBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.25f;
  int tileSize = 40;  // cells per tile side
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.5f;
  float agentMaxSlope = 50.0f;  // degrees
};

class NavSystem : public Subsystem {
 public:
  explicit NavSystem(World& world);
  ~NavSystem() override;

  void Run(Phase phase, float dt) override;
  void OnObjectRemoved(GameObject& object) override;

  bool HasNavMesh() const;
  NavMeshPath CalculatePath(Vec3 from, Vec3 to) const;
  // The nearest point on the mesh within `maxDistance` (horizontally and vertically) of `p`.
  std::optional<Vec3> SamplePosition(Vec3 p, float maxDistance) const;
  // How many tiles the last build or update rebuilt.
  int lastRebuiltTiles() const;

  // Used by the components.
  void Build(NavMeshSurface& surface);
  void Update(NavMeshSurface& surface);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Queries over a World's navigation mesh.
namespace navmesh {
NavMeshPath CalculatePath(World& world, Vec3 from, Vec3 to);
std::optional<Vec3> SamplePosition(World& world, Vec3 p, float maxDistance);
}  // namespace navmesh

}  // namespace engine
