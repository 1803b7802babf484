// Navigation and physics on a battle-sized field: a one-block navigation update against a full
// rebuild, one fixed physics step of a busy battle, and one crowd update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "bench/Timing.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;
constexpr float kStep = 0.02f;

using benchtiming::Median;
using benchtiming::Millis;

// A 100 x 100 field under a navigation root with 80 blocks and 20 steps on the 2-unit grid.
struct Battlefield {
  // Owns the objects behind the plain pointers below, which stay good because nothing here
  // destroys an object.
  World world;
  GameObject* root;
  NavMeshSurface* surface;
  std::vector<GameObject*> buildObjects;
  std::vector<NavMeshAgent*> agents;

  Battlefield() {
    // The same seed gives each benchmark the same layout, so that their figures can be compared.
    // The field's box is 1 high and centred at -0.5, which puts the ground at y = 0.
    world.random().InitState(7);
    root = world.CreateGameObject("BuildNavimesh");
    surface = root->AddComponent<NavMeshSurface>();
    GameObject* field = world.CreateGameObject("Field", &root->transform());
    field->transform().SetPosition(Vec3(0, -0.5f, 0));
    field->AddComponent<BoxCollider>()->size = Vec3(100, 1, 100);
    std::set<std::pair<int, int>> used;
    while (buildObjects.size() < 100) {
      const int gx = world.random().Range(-22, 22), gz = world.random().Range(-22, 22);
      // A cell drawn before is skipped, so no two objects share one. There are far more cells than
      // the 100 needed, so the loop soon ends.
      if (!used.insert({gx, gz}).second) continue;
      const bool step = buildObjects.size() % 5 == 4;
      GameObject* o = world.CreateGameObject(step ? "Step" : "Block", &root->transform());
      auto* rb = o->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      if (step) {
        // The extra 1 centres the object in its 2-unit cell: gx = 3 gives x = 7, between 6 and 8.
        // The step's mesh has its base at y = 0, while a block's box is centred on its object and
        // has to be raised by 1.
        o->transform().SetPosition(Vec3(gx * 2.0f + 1, 0, gz * 2.0f + 1));
        auto* m = o->AddComponent<MeshCollider>();
        // A wedge with a 2 x 2 base whose slope climbs from the ground at z = -1 to a height of 2
        // at z = 1. Two triangles each make the slope, the back wall and the base, and one closes
        // each side. All are wound so that they face outwards; a new triangle must keep that
        // order.
        m->vertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 2, 1}, {1, 2, 1}};
        m->triangles = {0, 4, 1, 1, 4, 5, 2, 3, 4, 3, 5, 4, 0, 1, 2, 1, 3, 2, 0, 2, 4, 1, 5, 3};
      } else {
        o->transform().SetPosition(Vec3(gx * 2.0f + 1, 1, gz * 2.0f + 1));
        o->AddComponent<BoxCollider>()->size = Vec3(2);
      }
      buildObjects.push_back(o);
    }
    surface->BuildNavMesh();
  }

  void AddAgents(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* o = world.CreateGameObject("Enemy");
      o->transform().SetPosition(Vec3(world.random().Range(-45.0f, 45.0f), 0, world.random().Range(-45.0f, 45.0f)));
      auto* a = o->AddComponent<NavMeshAgent>();
      a->speed = 3.0f;
      agents.push_back(a);
    }
    NavSystem& nav = world.GetOrAddSubsystem<NavSystem>();
    nav.Run(Phase::FixedBeforePhysics, kStep);  // places them
    for (NavMeshAgent* a : agents) a->SetDestination(Vec3(0, 0, 0));
  }
};

void BM_NavOneBlockUpdateVsFullRebuild(benchmark::State& state) {
  Battlefield f;
  f.AddAgents(115);
  NavSystem& nav = f.world.GetOrAddSubsystem<NavSystem>();
  for (int i = 0; i < 10; ++i) nav.Run(Phase::FixedBeforePhysics, kStep);
  std::vector<double> full;
  // The full rebuilds come before the loop, with the block still at home, so the first update
  // starts from a finished mesh and has one moved block to take in.
  for (int i = 0; i < 11; ++i) full.push_back(Millis([&] { f.surface->BuildNavMesh(); }));
  GameObject* moving = f.buildObjects.front();
  const Vec3 home = moving->transform().position();
  std::vector<double> update;
  int tiles = 0;
  bool away = false;
  for (auto _ : state) {
    away = !away;
    moving->transform().SetPosition(home + Vec3(away ? 2.0f : 0.0f, 0, 0));
    const double ms = Millis([&] { f.surface->UpdateNavMesh(); });
    update.push_back(ms);
    // The largest number over all updates is kept, because the block's two places need not touch
    // the same number of tiles.
    tiles = std::max(tiles, nav.lastRebuiltTiles());
    state.SetIterationTime(ms / 1000.0);
  }
  const double fullMs = Median(full), updateMs = Median(update);
  state.counters["full_rebuild_ms"] = fullMs;
  state.counters["one_block_update_ms"] = updateMs;
  state.counters["full_over_update"] = updateMs > 0 ? fullMs / updateMs : 0.0;
  state.counters["tiles_rebuilt_max"] = tiles;
}
BENCHMARK(BM_NavOneBlockUpdateVsFullRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// Ten blocks moved at once (a row of build objects placed in one go), then one update: each touched
// tile is rebuilt once whatever the number of blocks in it.
void BM_NavTenBlocksUpdate(benchmark::State& state) {
  Battlefield f;
  f.AddAgents(115);
  NavSystem& nav = f.world.GetOrAddSubsystem<NavSystem>();
  for (int i = 0; i < 10; ++i) nav.Run(Phase::FixedBeforePhysics, kStep);
  std::vector<GameObject*> moving;
  std::vector<Vec3> homes;
  for (size_t i = 0; i < 10; ++i) {
    // Every seventh object is taken, from 0 to 63. Objects 14 and 49 are steps, so the ten are
    // eight blocks and two steps, scattered because their cells were drawn at random.
    moving.push_back(f.buildObjects[i * 7]);
    homes.push_back(moving.back()->transform().position());
  }
  std::vector<double> update;
  int tiles = 0;
  bool away = false;
  for (auto _ : state) {
    away = !away;
    for (size_t i = 0; i < moving.size(); ++i)
      moving[i]->transform().SetPosition(homes[i] + Vec3(away ? 2.0f : 0.0f, 0, 0));
    const double ms = Millis([&] { f.surface->UpdateNavMesh(); });
    update.push_back(ms);
    tiles = std::max(tiles, nav.lastRebuiltTiles());
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["ten_block_update_ms"] = Median(update);
  state.counters["tiles_rebuilt_max"] = tiles;
}
BENCHMARK(BM_NavTenBlocksUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Counts events so that delivery is part of the measured step.
struct EventCounter : Behaviour {
  int events = 0;
  void OnCollisionEnter(const Collision&) override { ++events; }
  void OnCollisionExit(const Collision&) override { ++events; }
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

void BM_PhysicsStepOfABattle(benchmark::State& state) {
  Battlefield f;
  World& w = f.world;
  std::vector<Rigidbody*> walkers;
  for (int i = 0; i < 116; ++i) {
    GameObject* o = w.CreateGameObject(i == 0 ? "Player" : "Enemy");
    o->transform().SetPosition(Vec3(w.random().Range(-40.0f, 40.0f), 0.05f, w.random().Range(-40.0f, 40.0f)));
    auto* rb = o->AddComponent<Rigidbody>();
    // Keeps the capsule upright while it is pushed about. Its centre is 1 above the object's
    // origin, so the origin is at the walker's feet.
    rb->freezeRotation = true;
    auto* c = o->AddComponent<CapsuleCollider>();
    c->center = Vec3(0, 1, 0);
    o->AddComponent<EventCounter>();
    walkers.push_back(rb);
  }
  std::vector<Rigidbody*> missiles;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = w.CreateGameObject("Missile");
    auto* rb = o->AddComponent<Rigidbody>();
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = 0.15f;
    s->isTrigger = true;
    o->AddComponent<EventCounter>();
    missiles.push_back(rb);
  }
  auto launch = [&](Rigidbody* m, int i) {
    m->transform().SetPosition(Vec3(-45.0f + i * 4.5f, 1.2f, -45.0f));
    // The old speed is cleared before the push, or each launch would add to the one before and the
    // missiles would get faster over the run.
    m->SetVelocity(Vec3(0));
    m->AddForce(Vec3(0, 300, 2300));
  };
  for (int i = 0; i < 20; ++i) launch(missiles[i], i);
  long step = 0;
  auto drive = [&] {
    ++step;
    // The hero sweeps; the others walk by velocity, turning now and then.
    Rigidbody* hero = walkers[0];
    // The direction has length 1, so the hero covers 0.12 units a step, which is 6 a second, and
    // comes full circle in about 628 steps.
    hero->MovePosition(hero->transform().position() + Vec3(std::sin(step * 0.01f), 0, std::cos(step * 0.01f)) * 0.12f);
    for (size_t i = 1; i < walkers.size(); ++i) {
      const float a = static_cast<float>(i) + step * 0.005f;
      const Vec3 v = walkers[i]->velocity();
      // The vertical speed is passed through unchanged, so that falling and landing stay with the
      // physics.
      walkers[i]->SetVelocity(Vec3(std::sin(a) * 2.0f, v.y, std::cos(a) * 2.0f));
    }
    // Missile i starts again when step % 100 is 5 * i: missile 0 at 100, missile 1 at 105, missile
    // 19 at 195. One launch every five steps spreads the work instead of putting 20 launches into
    // one step.
    for (int i = 0; i < 20; ++i)
      if (step % 100 == i * 5) launch(missiles[i], i);
  };
  // The 100 untimed steps relaunch each missile once, so the staggered pattern is in place before
  // the timing starts.
  for (int i = 0; i < 100; ++i) drive(), w.Step(kStep);
  std::vector<double> times;
  for (auto _ : state) {
    drive();
    const double ms = Millis([&] { w.Step(kStep); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_PhysicsStepOfABattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_CrowdUpdate115Agents(benchmark::State& state) {
  Battlefield f;
  f.AddAgents(115);
  NavSystem& nav = f.world.GetOrAddSubsystem<NavSystem>();
  for (int i = 0; i < 20; ++i) nav.Run(Phase::FixedBeforePhysics, kStep);
  std::vector<double> times;
  long step = 0;
  for (auto _ : state) {
    // New goals are set outside the timing, at step 200 towards x = 30 and at step 400 towards x =
    // -30, so the crowd keeps moving after its first walk to the centre. The agents share 20
    // goals, with z from -10 to 9.
    if (++step % 200 == 0)
      for (size_t i = 0; i < f.agents.size(); ++i)
        f.agents[i]->SetDestination(Vec3((step / 200 % 2 ? 30.0f : -30.0f), 0, static_cast<float>(i % 20) - 10));
    const double ms = Millis([&] { nav.Run(Phase::FixedBeforePhysics, kStep); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_CrowdUpdate115Agents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
