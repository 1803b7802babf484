/*
 * Turns the solid colliders under a surface into a tiled Recast mesh and answers path and
 * nearest-point queries on it with Detour. Colliders become triangle lists keyed by id; Build
 * makes the whole grid from them, while Update compares new lists with the stored ones and remakes
 * the tiles they touch. Carving obstacles are compared in the same way before each agent step.
 * MakeTile reads the stored settings, sources and obstacles, so these must be current before tiles
 * are rebuilt. Paths with extra colliders run on a separate probe copy, kept in step through
 * meshVersion.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/detail/NavImpl.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 512;
constexpr unsigned short kWalkFlag = 1;
// Bounds both the polygons and the corners of one path, and sizes the stack arrays in FindPath. A
// route through more polygons comes back partial.
constexpr int kMaxPathPolys = 512;

// An exact comparison of world-space floats: a collider that moved at all counts as changed.
bool SameTriangles(const NavSource& a, const NavSource& b) { return a.triangles == b.triangles; }

void AddBoxTriangles(const BoxCollider& box, std::vector<float>& out) {
  const Mat4 m = box.transform().localToWorldMatrix();
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
    // +x, -y, +z.
    const Vec3 local = box.center + box.size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    c[i] = Vec3(m * Vec4(local, 1.0f));
  }
  // Recast's slope test reads the winding: (b - a) x (c - a) must point out of the box.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const Vec3 mid = Vec3(m * Vec4(box.center, 1.0f));
  for (const auto& f : faces) {
    for (int t = 0; t < 2; ++t) {
      // Each face is a fan of two triangles: corners 0, 1, 2 and then 0, 2, 3 of its row.
      Vec3 a = c[f[0]], b = c[f[t + 1]], d = c[f[t + 2]];
      // A normal that points towards the middle of the box is turned round by swapping two
      // corners. Testing the transformed corners also covers a mirroring scale, which reverses the
      // winding.
      if (glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - mid) < 0.0f) std::swap(b, d);
      for (Vec3 v : {a, b, d}) out.insert(out.end(), {v.x, v.y, v.z});
    }
  }
}

void AddMeshTriangles(const MeshCollider& mesh, std::vector<float>& out) {
  const Mat4 m = mesh.transform().localToWorldMatrix();
  const int n = static_cast<int>(mesh.vertices.size());
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
    // A triangle with an index outside the vertex list is left out; the rest of the mesh still
    // counts.
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
    Vec3 a = Vec3(m * Vec4(mesh.vertices[ia], 1.0f));
    Vec3 b = Vec3(m * Vec4(mesh.vertices[ib], 1.0f));
    Vec3 d = Vec3(m * Vec4(mesh.vertices[ic], 1.0f));
    // Either winding: a surface that faces up is ground (the solid's underside only adds solid).
    if (glm::cross(b - a, d - a).y < 0.0f) std::swap(b, d);
    for (Vec3 v : {a, b, d}) out.insert(out.end(), {v.x, v.y, v.z});
  }
}

}  // namespace

// Other collider types append nothing, so CollectSources drops them and they neither carry nor
// block walkers.
void AppendSolidTriangles(const Collider& c, std::vector<float>& out) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&c))
    AddBoxTriangles(*box, out);
  else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c))
    AddMeshTriangles(*mesh, out);
}

namespace {

// An empty list would give inverted bounds of 1e30, so callers check for triangles first.
Bounds TriangleBounds(const std::vector<float>& t) {
  Vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    lo = glm::min(lo, Vec3(t[i], t[i + 1], t[i + 2]));
    hi = glm::max(hi, Vec3(t[i], t[i + 1], t[i + 2]));
  }
  return Bounds::FromMinMax(lo, hi);
}

// Height is ignored because a tile is a full column from yMin to yMax.
bool Overlaps(const Bounds& a, Vec3 lo, Vec3 hi) {
  return a.min().x <= hi.x && a.max().x >= lo.x && a.min().z <= hi.z && a.max().z >= lo.z;
}

}  // namespace

float NavMeshPath::length() const {
  float sum = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

NavSystem::Impl::Impl(World& w) : world(w) {
  // Detour passes a polygon that shares at least one flag with the include mask, so even with
  // every bit set here a polygon with flags 0 is refused.
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
}

NavSystem::Impl::~Impl() {
  FreeProbe();
  FreeMesh();
}

// The query refers to its mesh and so is freed first. Clearing probeExtra and probeTiles matters
// as well: they describe changes to a mesh that no longer exists.
void NavSystem::Impl::FreeProbe() {
  if (probeQuery) dtFreeNavMeshQuery(probeQuery);
  if (probeMesh) dtFreeNavMesh(probeMesh);
  probeQuery = nullptr;
  probeMesh = nullptr;
  probeVersion = ~0u;
  probeExtra.clear();
  probeTiles.clear();
}

// The crowd and the query both point into the mesh, so they go before it. The new version makes
// the probe copy stale, and the agents' indices are reset because their crowd slots are gone.
void NavSystem::Impl::FreeMesh() {
  if (crowd) dtFreeCrowd(crowd);
  if (query) dtFreeNavMeshQuery(query);
  if (mesh) dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  mesh = nullptr;
  ++meshVersion;
  for (NavMeshAgent* a : agents) a->index_ = -1;
}

// The collider id is the key by which UpdateChanged matches a collider with its earlier triangles.
std::map<std::uint64_t, NavSource> NavSystem::Impl::CollectSources(NavMeshSurface& surface) const {
  std::map<std::uint64_t, NavSource> out;
  for (Collider* c : surface.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->IsAlive() || c->gameObject().IsDestroyed() || !c->isActiveAndEnabled() || c->isTrigger || c->queryOnly)
      continue;
    if (c->gameObject().GetComponent<NavMeshAgent>()) continue;  // walkers are not ground
    NavSource s;
    AppendSolidTriangles(*c, s.triangles);
    if (s.triangles.empty()) continue;
    s.bounds = TriangleBounds(s.triangles);
    out.emplace(c->id(), std::move(s));
  }
  return out;
}

void NavSystem::Impl::BuildAll(std::map<std::uint64_t, NavSource> newSources) {
  FreeMesh();
  sources = std::move(newSources);
  lastRebuiltTiles = 0;
  // With no solid geometry there is no mesh at all, and queries then return empty results.
  if (sources.empty()) return;
  Bounds all = sources.begin()->second.bounds;
  for (auto& [id, s] : sources) all.Encapsulate(s.bounds);
  const float tileWorld = settings.tileSize * settings.cellSize;
  origin = all.min();
  // Rounded up so the grid covers all the geometry: 25 units over tiles of 10 make 3 tiles. A grid
  // has at least one tile each way, even for geometry of no width.
  tilesX = std::max(1, static_cast<int>(std::ceil(all.size().x / tileWorld)));
  tilesZ = std::max(1, static_cast<int>(std::ceil(all.size().z / tileWorld)));
  // Room for stacked build objects above the ground. Levels sit just above a multiple of the cell
  // height, so whole-unit surfaces fall just under a voxel boundary and the mesh lies on them.
  yMin = (std::floor((all.min().y - 2.0f) / settings.cellHeight) + 0.04f) * settings.cellHeight;
  // UpdateChanged builds a new grid once geometry rises above this height, so the headroom lets
  // things be stacked without a full rebuild.
  yMax = all.max().y + 20.0f;

  int tileBits = 1;
  while ((1 << tileBits) < tilesX * tilesZ) ++tileBits;
  // Tile and polygon numbers share 22 bits of Detour's 32-bit references, which leaves 10 for the
  // salt that marks old references. 30 tiles need 5 bits, leaving 17 for up to 131072 polygons a
  // tile; at the cap of 14 bits, 8 are left for 256.
  tileBits = std::min(tileBits, 14);
  const int polyBits = 22 - tileBits;
  dtNavMeshParams params{};
  params.orig[0] = origin.x;
  params.orig[1] = origin.y;
  params.orig[2] = origin.z;
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    LogError("navigation mesh could not be created");
    FreeMesh();
    return;
  }
  query = dtAllocNavMeshQuery();
  query->init(mesh, 4096);
  std::set<std::pair<int, int>> tiles;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) tiles.insert({x, z});
  // Needs the mesh, the sources and the grid size set above. It comes before the agents are
  // seated, since they need polygons to stand on.
  RebuildTiles(tiles);
  crowd = dtAllocCrowd();
  // The crowd sizes its neighbour grid and its search for a place on the mesh from this radius, so
  // it takes the largest agent known at build time.
  float maxRadius = settings.agentRadius;
  for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
  crowd->init(kMaxAgents, maxRadius, mesh);
  // Avoidance refines its 7 directions on 2 rings 3 times (45 velocities an agent and step) where
  // Detour's default does it 5 times (75) for much the same steering.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(kAvoidanceType);
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(kAvoidanceType, &avoidance);
  ReseatAgents(0.5f);
}

void NavSystem::Impl::UpdateChanged(std::map<std::uint64_t, NavSource> newSources) {
  if (!mesh) return BuildAll(std::move(newSources));
  std::vector<Bounds> dirty;
  for (auto& [id, s] : sources) {
    auto it = newSources.find(id);
    // A removed or changed collider dirties the place it left, so the old ground or hole there is
    // remade.
    if (it == newSources.end() || !SameTriangles(s, it->second)) dirty.push_back(s.bounds);
  }
  for (auto& [id, s] : newSources) {
    auto it = sources.find(id);
    // A new or changed collider dirties the place it now takes. One that moved from one tile to
    // another is therefore in the list twice, with its old and its new bounds.
    if (it == sources.end() || !SameTriangles(s, it->second)) dirty.push_back(s.bounds);
  }
  const float tileWorld = settings.tileSize * settings.cellSize;
  const Vec3 gridMax = origin + Vec3(tilesX * tileWorld, 0, tilesZ * tileWorld);
  for (const Bounds& b : dirty) {
    // Geometry beyond the tile grid or its height range needs a new grid.
    if (b.min().x < origin.x - 0.01f || b.min().z < origin.z - 0.01f || b.max().x > gridMax.x + 0.01f ||
        b.max().z > gridMax.z + 0.01f || b.max().y > yMax || b.min().y < yMin)
      return BuildAll(std::move(newSources));
  }
  // Stored before RebuildTiles, because MakeTile reads the triangles from here.
  sources = std::move(newSources);
  std::set<std::pair<int, int>> tiles;
  for (const Bounds& b : dirty) TilesTouching(b, tiles);
  lastRebuiltTiles = 0;
  RebuildTiles(tiles);
  if (!tiles.empty()) ReseatAgents(0.5f);
}

void NavSystem::Impl::TilesTouching(const Bounds& b, std::set<std::pair<int, int>>& out) const {
  const float tileWorld = settings.tileSize * settings.cellSize;
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
  // Must match the border MakeTile adds round a tile, since geometry within it shapes that tile
  // too. With cells of 0.2 and a radius of 0.5, the radius is 3 cells and the border 6, so a box
  // marks tiles up to 1.2 units away.
  const float border = (walkableRadius + 3) * settings.cellSize;
  // Clamped to the grid. Bounds wholly outside it give a first index above the last, so no tile is
  // added.
  const int x0 = std::max(0, static_cast<int>(std::floor((b.min().x - border - origin.x) / tileWorld)));
  const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((b.max().x + border - origin.x) / tileWorld)));
  const int z0 = std::max(0, static_cast<int>(std::floor((b.min().z - border - origin.z) / tileWorld)));
  const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((b.max().z + border - origin.z) / tileWorld)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) out.insert({x, z});
}

void NavSystem::Impl::RebuildTiles(const std::set<std::pair<int, int>>& tiles) {
  // Tells SyncProbe that its copy of the mesh is out of date.
  if (!tiles.empty()) ++meshVersion;
  const std::vector<std::pair<int, int>> list(tiles.begin(), tiles.end());
  std::vector<TileData> made(list.size());
  // Tiles are independent: made side by side, then put into the mesh in order on this thread, so the
  // mesh is the same whatever the number of threads.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  // The calling thread counts as one of these, so the pool holds one fewer. An empty list starts
  // no thread and work returns at once.
  const size_t threads = std::min<size_t>({list.size(), hw, 8});
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The shared counter hands out each index once, so no two threads write the same slot.
    // MakeTile is const and only reads the settings, sources and obstacles, which must not change
    // until the threads are joined.
    for (size_t i = next++; i < list.size(); i = next++) made[i] = MakeTile(list[i].first, list[i].second);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < list.size(); ++i) {
    const auto [x, z] = list[i];
    // Detour refuses a tile where one already lies, so the old one goes first. If the new tile has
    // no data, nothing walkable is left there and the place stays empty.
    if (const dtTileRef ref = mesh->getTileRefAt(x, z, 0)) mesh->removeTile(ref, nullptr, nullptr);
    // Once added, the mesh owns the data and frees it with the tile. After a failed add it still
    // belongs to this code.
    if (made[i].data && dtStatusFailed(mesh->addTile(made[i].data, made[i].size, DT_TILE_FREE_DATA, 0, nullptr)))
      dtFree(made[i].data);
    ++lastRebuiltTiles;
  }
}

namespace {
// Puts a copy of `from`'s tile (x, z) into `to` (a live tile's data may be added again, as a saved
// mesh is).
void CopyTile(const dtNavMesh& from, dtNavMesh& to, int x, int z) {
  if (const dtTileRef ref = to.getTileRefAt(x, z, 0)) to.removeTile(ref, nullptr, nullptr);
  const dtMeshTile* tile = from.getTileAt(x, z, 0);
  // The source has no tile here, so removing the old one already made the two meshes agree.
  if (!tile || !tile->header || tile->dataSize <= 0) return;
  // Each mesh writes links into its tile data and frees it, so the two cannot share one block.
  auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
  std::memcpy(data, tile->data, tile->dataSize);
  if (dtStatusFailed(to.addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}
}  // namespace

// Makes the probe equal to the live mesh with the extra triangles added. It returns false when
// there is no live mesh or the copy cannot be made.
bool NavSystem::Impl::SyncProbe(const std::vector<float>& extra) {
  if (!mesh) return false;
  // Any change to the live mesh since the last copy means copying every tile again.
  if (!probeMesh || probeVersion != meshVersion) {
    FreeProbe();
    probeMesh = dtAllocNavMesh();
    probeQuery = dtAllocNavMeshQuery();
    if (!probeMesh || !probeQuery || dtStatusFailed(probeMesh->init(mesh->getParams())) ||
        dtStatusFailed(probeQuery->init(probeMesh, 2048))) {
      FreeProbe();
      return false;
    }
    for (int z = 0; z < tilesZ; ++z)
      for (int x = 0; x < tilesX; ++x) CopyTile(*mesh, *probeMesh, x, z);
    probeVersion = meshVersion;
  }
  // The same extra geometry on an unchanged mesh needs no work, so several paths can be asked for
  // one placement at the cost of one rebuild.
  if (extra == probeExtra) return true;
  // Puts back the live tiles where the previous extra geometry had changed them, so that trials do
  // not add up.
  for (auto [x, z] : probeTiles) CopyTile(*mesh, *probeMesh, x, z);
  probeTiles.clear();
  probeExtra = extra;
  if (extra.empty()) return true;
  TilesTouching(TriangleBounds(extra), probeTiles);
  for (auto [x, z] : probeTiles) {
    if (const dtTileRef ref = probeMesh->getTileRefAt(x, z, 0)) probeMesh->removeTile(ref, nullptr, nullptr);
    // Uses the live sources and obstacles plus the extra triangles. A false result is no error
    // here: the tile may simply have nothing walkable left.
    BuildTile(x, z, probeMesh, &extra);
  }
  return true;
}

bool NavSystem::Impl::BuildTile(int tx, int tz, dtNavMesh* target, const std::vector<float>* extra) {
  TileData tile = MakeTile(tx, tz, extra);
  if (!tile.data) return false;
  if (dtStatusFailed(target->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(tile.data);
    return false;
  }
  return true;
}

// Runs the Recast steps for one tile: voxels, walkable filters, regions, contours, polygons, then
// Detour data. A failed step or a tile without walkable ground gives empty data; otherwise the
// caller owns the block. It runs on several threads at once, so it must not write to shared state.
NavSystem::Impl::TileData NavSystem::Impl::MakeTile(int tx, int tz, const std::vector<float>* extra) const {
  rcContext ctx(false);
  const NavMeshBuildSettings& s = settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never more able than
  // the real one. The small addition guards exact ratios: 0.9 / 0.3 comes out just under 3 in
  // floats and would otherwise give a climb of 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch + 1e-4f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // The tile is built with extra cells round it, so that erosion and regions at its edge take the
  // neighbours' ground into account and adjoining tiles meet. TilesTouching relies on the same
  // width.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float tileWorld = s.tileSize * s.cellSize;
  const Vec3 lo(origin.x + tx * tileWorld, yMin, origin.z + tz * tileWorld);
  const Vec3 hi(lo.x + tileWorld, yMax, lo.z + tileWorld);
  cfg.bmin[0] = lo.x - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = lo.y;
  cfg.bmin[2] = lo.z - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = hi.x + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = hi.y;
  cfg.bmax[2] = hi.z + cfg.borderSize * cfg.cs;

  std::vector<float> verts;
  for (auto& [id, src] : sources) {
    if (!Overlaps(src.bounds, Vec3(cfg.bmin[0], 0, cfg.bmin[2]), Vec3(cfg.bmax[0], 0, cfg.bmax[2]))) continue;
    verts.insert(verts.end(), src.triangles.begin(), src.triangles.end());
  }
  if (extra) verts.insert(verts.end(), extra->begin(), extra->end());
  if (verts.empty()) return {};
  // Nine floats make a triangle and no vertex is shared, so the indices simply count up: 18 floats
  // give 2 triangles with indices 0 to 5.
  const int ntris = static_cast<int>(verts.size() / 9);
  std::vector<int> tris(ntris * 3);
  for (int i = 0; i < ntris * 3; ++i) tris[i] = i;
  // Area 0 is not walkable, and the next call marks the triangles that are flat enough. Steep ones
  // are still rasterized, so they block the way.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), ntris * 3, tris.data(), ntris, areas.data());

  // Frees whatever has been allocated so far on each early return; the Recast free functions
  // accept null.
  struct Owned {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } o;
  o.hf = rcAllocHeightfield();
  if (!rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rcRasterizeTriangles(&ctx, verts.data(), ntris * 3, tris.data(), areas.data(), ntris, *o.hf, cfg.walkableClimb))
    return {};
  // These three filters work on the solid voxels: the first lets agents step onto low ledges such
  // as kerbs, the second drops the edges of steep falls, the third drops floors without enough
  // headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
  o.chf = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf)) return {};
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return {};
  // Obstacles are cut out after the erosion, which therefore leaves no margin round them. The box
  // is widened by the agent radius instead: one from x 4 to 6 with a radius of 0.5 removes 3.5 to
  // 6.5.
  for (auto& [obstacle, carved] : obstacles) {
    if (!carved) continue;
    float bmin[3] = {carved->min().x - s.agentRadius, carved->min().y, carved->min().z - s.agentRadius};
    float bmax[3] = {carved->max().x + s.agentRadius, carved->max().y, carved->max().z + s.agentRadius};
    rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *o.chf);
  }
  // This way of making regions needs no distance field, so none is built before it.
  if (!rcBuildLayerRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea)) return {};
  o.cset = rcAllocContourSet();
  if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset)) return {};
  if (o.cset->nconts == 0) return {};
  o.pmesh = rcAllocPolyMesh();
  if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return {};
  o.dmesh = rcAllocPolyMeshDetail();
  if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh))
    return {};
  if (o.pmesh->npolys == 0) return {};
  // The default query filter rejects polygons without flags.
  for (int i = 0; i < o.pmesh->npolys; ++i) o.pmesh->flags[i] = o.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = o.pmesh->verts;
  p.vertCount = o.pmesh->nverts;
  p.polys = o.pmesh->polys;
  p.polyAreas = o.pmesh->areas;
  p.polyFlags = o.pmesh->flags;
  p.polyCount = o.pmesh->npolys;
  p.nvp = o.pmesh->nvp;
  p.detailMeshes = o.dmesh->meshes;
  p.detailVerts = o.dmesh->verts;
  p.detailVertsCount = o.dmesh->nverts;
  p.detailTris = o.dmesh->tris;
  p.detailTriCount = o.dmesh->ntris;
  // Detour takes these in world units, not in the voxel counts used for Recast above.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  // Detour's second tile coordinate is the grid's z index. The layer stays 0, which the
  // getTileRefAt calls rely on.
  p.tileY = tz;
  p.tileLayer = 0;
  // The contour step has already taken the border off these bounds, so they are the tile's own.
  std::memcpy(p.bmin, o.pmesh->bmin, sizeof(p.bmin));
  std::memcpy(p.bmax, o.pmesh->bmax, sizeof(p.bmax));
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData tile;
  if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) return {};
  return tile;
}

void NavSystem::Impl::CheckObstacles() {
  if (!mesh) return;
  std::set<std::pair<int, int>> tiles;
  // The second value holds the bounds the mesh was last carved with, or nothing. It is compared
  // exactly, so an obstacle that keeps moving rebuilds its tiles at every fixed step.
  for (auto& [obstacle, carved] : obstacles) {
    std::optional<Bounds> now;
    if (obstacle->carving && obstacle->isActiveAndEnabled()) now = obstacle->worldBounds();
    const bool same =
        (!now && !carved) || (now && carved && now->center == carved->center && now->extents == carved->extents);
    if (same) continue;
    // The old place is filled in again and the new one cut out, so both sets of tiles are remade.
    if (carved) TilesTouching(*carved, tiles);
    if (now) TilesTouching(*now, tiles);
    // Written before RebuildTiles, because MakeTile carves from this value.
    carved = now;
  }
  if (tiles.empty()) return;
  lastRebuiltTiles = 0;
  RebuildTiles(tiles);
  ReseatAgents(0.5f);
}

std::optional<Vec3> NavSystem::Impl::Nearest(Vec3 p, Vec3 halfExtents, dtPolyRef* outRef) const {
  if (!query) return std::nullopt;
  return Nearest(*query, p, halfExtents, outRef);
}

std::optional<Vec3> NavSystem::Impl::Nearest(const dtNavMeshQuery& q, Vec3 p, Vec3 halfExtents,
                                             dtPolyRef* outRef) const {
  dtPolyRef ref = 0;
  float nearest[3];
  const float pos[3] = {p.x, p.y, p.z};
  const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // Detour reports success with a reference of 0 when no polygon lies in the search box, so both
  // are tested.
  if (dtStatusFailed(q.findNearestPoly(pos, ext, &filter, &ref, nearest)) || !ref) return std::nullopt;
  if (outRef) *outRef = ref;
  return Vec3(nearest[0], nearest[1], nearest[2]);
}

NavSystem::NavSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}
NavSystem::~NavSystem() = default;

void NavSystem::Run(Phase phase, float dt) {
  if (phase != Phase::FixedBeforePhysics) return;
  // Obstacles come first, so that the agents step on a mesh that already has this step's holes.
  impl_->CheckObstacles();
  impl_->Step(dt);
}

void NavSystem::OnObjectRemoved(GameObject& object) {
  for (NavMeshAgent* a : object.GetComponents<NavMeshAgent>()) RemoveAgent(*a);
  for (NavMeshObstacle* o : object.GetComponents<NavMeshObstacle>()) RemoveObstacle(*o);
}

bool NavSystem::HasNavMesh() const { return impl_->mesh != nullptr; }
int NavSystem::lastRebuiltTiles() const { return impl_->lastRebuiltTiles; }

void NavSystem::Build(NavMeshSurface& surface) {
  // The settings are copied first because BuildAll takes the cell and tile sizes from them.
  impl_->settings = surface.settings;
  impl_->BuildAll(impl_->CollectSources(surface));
}

void NavSystem::Update(NavMeshSurface& surface) {
  // Changed settings alter every tile, so only a full build will do.
  if (!impl_->mesh || std::memcmp(&impl_->settings, &surface.settings, sizeof(NavMeshBuildSettings)) != 0)
    return Build(surface);
  impl_->UpdateChanged(impl_->CollectSources(surface));
}

// Starts as not carved; the next CheckObstacles cuts the hole. Adding an obstacle twice keeps the
// first entry and its carved bounds.
void NavSystem::AddObstacle(NavMeshObstacle& o) { impl_->obstacles.emplace(&o, std::nullopt); }

void NavSystem::RemoveObstacle(NavMeshObstacle& o) {
  auto it = impl_->obstacles.find(&o);
  if (it == impl_->obstacles.end()) return;
  const std::optional<Bounds> carved = it->second;
  // Erased before the rebuild, or MakeTile would cut the same hole again. The bounds were copied
  // because the erase destroys them.
  impl_->obstacles.erase(it);
  if (carved && impl_->mesh) {
    std::set<std::pair<int, int>> tiles;
    impl_->TilesTouching(*carved, tiles);
    impl_->lastRebuiltTiles = 0;
    impl_->RebuildTiles(tiles);
    impl_->ReseatAgents(0.5f);
  }
}

NavMeshPath NavSystem::CalculatePath(Vec3 from, Vec3 to) const {
  if (!impl_->query) return {};
  return impl_->FindPath(*impl_->query, from, to);
}

// Asks for a path as if the extra colliders stood in the world. Only the probe mesh changes, so no
// agent is disturbed.
NavMeshPath NavSystem::CalculatePathWith(std::span<const Collider* const> extra, Vec3 from, Vec3 to) {
  std::vector<float> triangles;
  for (const Collider* c : extra) AppendSolidTriangles(*c, triangles);
  if (!impl_->SyncProbe(triangles)) return {};
  return impl_->FindPath(*impl_->probeQuery, from, to);
}

NavMeshPath NavSystem::Impl::FindPath(const dtNavMeshQuery& q, Vec3 from, Vec3 to) const {
  NavMeshPath path;
  // The ends may lie up to 2 units to the side of the mesh and 4 above or below it; beyond that
  // the path is empty.
  const Vec3 ext(2.0f, 4.0f, 2.0f);
  dtPolyRef startRef = 0, endRef = 0;
  auto start = Nearest(q, from, ext, &startRef);
  auto end = Nearest(q, to, ext, &endRef);
  if (!start || !end) return path;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const float s[3] = {start->x, start->y, start->z};
  const float e[3] = {end->x, end->y, end->z};
  if (dtStatusFailed(q.findPath(startRef, endRef, s, e, &filter, polys, &npolys, kMaxPathPolys)) || npolys == 0)
    return path;
  float endPos[3] = {e[0], e[1], e[2]};
  // When the goal cannot be reached, Detour returns the way to the polygon it found closest to it.
  // The end is then moved onto that polygon, so the corners stay on the mesh.
  const bool complete = polys[npolys - 1] == endRef;
  if (!complete) q.closestPointOnPoly(polys[npolys - 1], e, endPos, nullptr);
  float straight[kMaxPathPolys * 3];
  int ncorners = 0;
  q.findStraightPath(s, endPos, polys, npolys, straight, nullptr, nullptr, &ncorners, kMaxPathPolys);
  for (int i = 0; i < ncorners; ++i)
    path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return path;
}

std::optional<Vec3> NavSystem::SamplePosition(Vec3 p, float maxDistance) const {
  auto found = impl_->Nearest(p, Vec3(maxDistance), nullptr);
  // The search covers a cube, whose corners lie farther off than maxDistance. With a distance of
  // 1, a point 0.9 away in both x and z is about 1.27 away and is refused.
  if (found && glm::distance(*found, p) > maxDistance) return std::nullopt;
  return found;
}

namespace navmesh {
NavMeshPath CalculatePath(World& world, Vec3 from, Vec3 to) {
  return world.GetOrAddSubsystem<NavSystem>().CalculatePath(from, to);
}
std::optional<Vec3> SamplePosition(World& world, Vec3 p, float maxDistance) {
  return world.GetOrAddSubsystem<NavSystem>().SamplePosition(p, maxDistance);
}
}  // namespace navmesh

}  // namespace engine
