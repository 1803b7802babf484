// Internal: the Recast/Detour state behind NavSystem. Only the navigation sources include this.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// World-space triangles of one collider that the mesh was built from.
struct NavSource {
  std::vector<float> triangles;  // 9 floats per triangle
  Bounds bounds;
};

struct NavSystem::Impl {
  // The crowd's set of avoidance settings every agent uses.
  static constexpr unsigned char kAvoidanceType = 3;

  explicit Impl(World& w);
  ~Impl();

  World& world;
  NavMeshBuildSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  Vec3 origin{0.0f};
  int tilesX = 0, tilesZ = 0;
  float yMin = 0.0f, yMax = 0.0f;
  std::map<std::uint64_t, NavSource> sources;
  std::vector<NavMeshAgent*> agents;
  std::map<NavMeshObstacle*, std::optional<Bounds>> obstacles;  // bounds the mesh was carved with
  int lastRebuiltTiles = 0;
  // Bumped by every change of the mesh, so that the probe knows when its copy is stale.
  unsigned meshVersion = 0;

  // The probe: a copy of the mesh, without agents, that what-if queries add geometry to.
  dtNavMesh* probeMesh = nullptr;
  dtNavMeshQuery* probeQuery = nullptr;
  unsigned probeVersion = ~0u;
  std::vector<float> probeExtra;             // the what-if triangles the probe holds now
  std::set<std::pair<int, int>> probeTiles;  // the tiles they changed

  std::map<std::uint64_t, NavSource> CollectSources(NavMeshSurface& surface) const;
  void BuildAll(std::map<std::uint64_t, NavSource> newSources);
  void UpdateChanged(std::map<std::uint64_t, NavSource> newSources);
  void RebuildTiles(const std::set<std::pair<int, int>>& tiles);
  // Builds tile (tx, tz) from the sources (plus `extra` triangles) into `target`.
  bool BuildTile(int tx, int tz, dtNavMesh* target, const std::vector<float>* extra = nullptr);
  void FreeProbe();
  // Makes the probe the mesh plus `extra`; false when there is no mesh.
  bool SyncProbe(const std::vector<float>& extra);
  NavMeshPath FindPath(const dtNavMeshQuery& q, Vec3 from, Vec3 to) const;
  // The Detour data of one tile (dtAlloc'ed, nullptr when the tile holds no walkable ground). Reads
  // only the sources, obstacles and grid: tiles are made on several threads at once.
  struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
  };
  TileData MakeTile(int tx, int tz, const std::vector<float>* extra = nullptr) const;
  void TilesTouching(const Bounds& b, std::set<std::pair<int, int>>& out) const;
  void CheckObstacles();
  void FreeMesh();

  // Crowd.
  void Step(float dt);
  void ReseatAgents(float verticalExtent);
  bool Place(NavMeshAgent& a, Vec3 p, Vec3 halfExtents);
  void Unplace(NavMeshAgent& a);
  void PushParams(NavMeshAgent& a);
  void RequestTarget(NavMeshAgent& a);
  // True when the crowd already takes `a` to `target` on the mesh as it is now.
  bool GoesTo(const NavMeshAgent& a, Vec3 target) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& a) const;
  float Remaining(const NavMeshAgent& a) const;
  std::optional<Vec3> Nearest(Vec3 p, Vec3 halfExtents, dtPolyRef* ref = nullptr) const;
  std::optional<Vec3> Nearest(const dtNavMeshQuery& q, Vec3 p, Vec3 halfExtents, dtPolyRef* ref) const;
};

}  // namespace engine
