// A real battle step with the game's own templates in the battle scene: 15 enemies, 100 soldiers,
// 100 build objects and 20 missiles in flight, everything a frame does but drawing; the share of
// its parts; the navigation update of placing one block; the enemies' path lines while placing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "bench/Timing.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Paths.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/EnemyPathPreview.h"
#include "game/defences/PutAjaster.h"
#include "game/enemies/EnemyController.h"
#include "game/player/ArrowMove.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/EnemyRestartCntController.h"

namespace {

using engine::GameObject;
using engine::Vec3;
constexpr float kStep = 0.02f;

using benchtiming::Median;
using benchtiming::Millis;

// The battle scene in the middle of day 1 with a full field of defences.
struct Battle {
  // Declared first so that it is destroyed last: gm points into it and the missiles are references
  // to its objects.
  engine::World world;
  GameManager* gm = nullptr;
  std::vector<engine::Ref<ArrowMove>> missiles;
  long step = 0;

  explicit Battle(bool withEnemies = true) {
    // Several battles are built in one process, so the save data is reset before the scene loads,
    // and the fixed seed starts each battle on the same random sequence.
    SaveData::ResetInstanceForTests();
    world.random().InitState(9);
    world.LoadScene("SampleScene");
    world.Step(kStep);
    gm = world.FindWithTag("GameManager")->GetComponent<GameManager>();
    gm->NewGameProc(1);
    gm->EnemyReStartCntObj->GetComponent<EnemyRestartCntController>()->SetEnabled(false);
    gm->DispEnemyFlg = false;  // the benchmark lists its own enemies
    gm->WaveStartProc();
    // 100 build objects on a ring of the 2-unit grid between 10 and 40 from the egg, every fifth a step.
    int placed = 0;
    // Walks every third grid cell, 6 units apart, row by row from z = -40. The cells that pass the
    // check below reach exactly 100 in the row z = 26, so the rows z = 32 and z = 38 stay empty. A
    // stricter check can leave fewer than 100, which shows in the build_objects counter.
    for (int gz = -20; gz <= 20 && placed < 100; gz += 3)
      for (int gx = -20; gx <= 20 && placed < 100; gx += 3) {
        const Vec3 p(gx * 2.0f, 0, gz * 2.0f);
        const float r = glm::length(p);
        if (r < 10 || r > 40 || std::abs(p.x) < 3 || std::abs(p.z) < 3) continue;  // the gates' ways stay open
        // Objects 4, 9, 14 and so on, counted from 0, become steps (kind 2), which gives 20 steps
        // and 80 blocks.
        const int kind = placed % 5 == 4 ? 2 : 1;
        GameObject* o =
            world.Instantiate(kind == 1 ? gm->BuildBlockPrefab : gm->BuildStepPrefab, p, engine::IdentityQuat());
        o->GetComponent<PutAjaster>()->objType = kind;
        auto* b = o->GetComponent<BuildObjectController>();
        b->objType = kind;
        b->putObject();
        ++placed;
      }
    // One update after the last placement takes in all the objects together, and it comes before
    // the enemies' agents are warped to their gates.
    gm->NavimeshUpdate();
    // 100 soldiers, half with swords, in two rings round the egg.
    for (int i = 0; i < 100; ++i) {
      const float a = static_cast<float>(i) * 0.0628f * 2.0f;
      const float r = i % 2 ? 6.0f : 8.5f;
      const Vec3 p(r * std::sin(a), 0, r * std::cos(a));
      gm->createSoldier(i % 2 ? 2 : 1, p, engine::IdentityQuat(), p, engine::IdentityQuat(), 5);
    }
    if (withEnemies)
      for (int i = 0; i < 15; ++i) {
        const Vec3 gate = gm->enemyGate[i % 4]->transform().position();
        GameObject* e = world.Instantiate(gm->EnemyPrefab[i % 2], gate, engine::IdentityQuat());
        e->GetComponent<engine::NavMeshAgent>()->Warp(gate);
        auto* c = e->GetComponent<EnemyController>();
        // A number, a list entry and the count of current enemies go together. Step() finds the
        // enemies through this list, so one left out of it would not have its health refilled.
        c->enemyNo = gm->enemyCnter++;
        c->EnemyType = i % 2;
        EnemyManager m;
        m.m_Instance = e;
        m.m_EnemyController = c;
        gm->enemyList.push_back(m);
        ++gm->crEnemyCnt;
      }
    for (int i = 0; i < 20; ++i) {
      GameObject* m = world.Instantiate("Prefab/Fireball");
      missiles.push_back(m->GetComponent<ArrowMove>());
    }
    for (int i = 0; i < 50; ++i) Step();
  }

  // Enemies live forever and missiles keep flying: each is relaunched before its lifetime ends.
  void Step() {
    ++step;
    // Health is refilled before the world steps, so damage cannot add up from one step to the
    // next. An entry whose controller is gone is skipped.
    for (const EnemyManager& e : gm->enemyList)
      if (EnemyController* c = e.m_EnemyController.get()) c->hp = c->maxHp;
    for (size_t i = 0; i < missiles.size(); ++i) {
      ArrowMove* flying = missiles[i].get();
      // A slot is filled again when its missile is gone or its PassTime is over 1, which keeps 20
      // missiles in play. The old object is destroyed first, then the slot takes the new
      // reference.
      if (!flying || flying->PassTime > 1.0f) {
        if (flying) world.Destroy(&flying->gameObject());
        auto* m = world.Instantiate("Prefab/Fireball")->GetComponent<ArrowMove>();
        // Each slot keeps its own lane: x is -45 for slot 0 and 40.5 for slot 19, with the target
        // 90 units away along z.
        m->SetInit(nullptr, 10, Vec3(-45.0f + 4.5f * static_cast<float>(i), 1.2f, -45.0f), 3.0f);
        m->ArrowKbn = 1;
        m->SetTargetPos(Vec3(-45.0f + 4.5f * static_cast<float>(i), 1.2f, 45.0f), 800.0f);
        missiles[i] = m;
      }
    }
    world.Step(kStep);
  }
};

void BM_BattleStepWithFullDefences(benchmark::State& state) {
  Battle b;
  std::vector<double> times, nav, physics, anim, ui;
  auto& navSys = b.world.GetOrAddSubsystem<engine::NavSystem>();
  auto& physicsSys = b.world.GetOrAddSubsystem<engine::PhysicsWorld>();
  auto& animSys = b.world.GetOrAddSubsystem<engine::AnimatorSystem>();
  auto& uiSys = b.world.GetOrAddSubsystem<engine::ui::UiSystem>();
  for (auto _ : state) {
    // Only this step is reported as the iteration's time. The separate runs below act on the same
    // world, so the next iteration starts from a state they have already changed.
    const double ms = Millis([&] { b.Step(); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
    // The parts, each run once more on the same state.
    nav.push_back(Millis([&] { navSys.Run(engine::Phase::FixedBeforePhysics, kStep); }));
    physics.push_back(Millis([&] {
      physicsSys.Run(engine::Phase::FixedPhysics, kStep);
      physicsSys.Run(engine::Phase::FixedAfterPhysics, kStep);
    }));
    anim.push_back(Millis([&] { animSys.Run(engine::Phase::Animate, kStep); }));
    ui.push_back(Millis([&] {
      uiSys.Run(engine::Phase::Input, kStep);
      uiSys.Run(engine::Phase::AfterLateUpdate, kStep);
    }));
  }
  const double total = Median(times);
  state.counters["median_ms"] = total;
  state.counters["nav_ms"] = Median(nav);
  state.counters["physics_ms"] = Median(physics);
  state.counters["animators_ms"] = Median(anim);
  state.counters["ui_ms"] = Median(ui);
  // What the four parts leave over: a total of 5 ms with parts of 1, 1.5, 0.5 and 0.4 gives 1.6.
  // It is a difference of medians taken from separate runs, so it is an estimate and can even fall
  // below zero.
  state.counters["behaviours_rest_ms"] = total - Median(nav) - Median(physics) - Median(anim) - Median(ui);
  state.counters["soldiers"] = static_cast<double>(b.gm->soldierList.size());
  state.counters["build_objects"] = static_cast<double>(b.world.FindGameObjectsWithTag("BuildObj").size());
  state.counters["enemies"] = static_cast<double>(b.gm->enemyList.size());
  state.counters["objects"] = static_cast<double>(b.world.AllObjects().size());
  state.counters["behaviours"] = static_cast<double>(b.world.FindObjectsOfType<engine::Behaviour>(true).size());
}
BENCHMARK(BM_BattleStepWithFullDefences)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_NavUpdateOfPlacingOneBlock(benchmark::State& state) {
  Battle b(false);
  GameObject* block = b.world.FindGameObjectsWithTag("BuildObj").front();
  const Vec3 home = block->transform().position();
  std::vector<double> times;
  bool away = false;
  for (auto _ : state) {
    away = !away;
    // The offset is added to home, not to the current position, so the block swings between two
    // places one grid cell apart without drifting, and each update has a moved block to deal with.
    block->transform().SetPosition(home + Vec3(0, 0, away ? 2.0f : 0.0f));
    const double ms = Millis([&] { b.gm->NavimeshUpdate(); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["median_ms"] = Median(times);
  state.counters["tiles"] = b.world.GetOrAddSubsystem<engine::NavSystem>().lastRebuiltTiles();
}
BENCHMARK(BM_NavUpdateOfPlacingOneBlock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The path lines of the two open gates as the preview moves to a new grid cell every time.
void BM_PathLinesForAMovingPreview(benchmark::State& state) {
  Battle b(false);
  auto* rig = b.world.FindWithTag("MainCameraRig");
  auto* cam = rig->GetComponent<ThirdPersonCamera2>();
  cam->PlayerHormingFlg = false;
  cam->CameraHomingFlg = false;
  // The button call and one step come before the preview is looked up, because the loop uses the
  // result without a check.
  b.gm->PushFunctionBtnProc(1);
  b.world.Step(kStep);
  auto* lines = b.world.FindObjectOfType<EnemyPathPreview>();
  std::vector<double> times;
  int i = 0;
  for (auto _ : state) {
    rig->transform().SetRotation(engine::IdentityQuat());
    // x runs from -10 to 8 in steps of 2 and then starts again, so each turn lands in another cell
    // than the one before. Only Refresh() is timed, not the world step that moves the preview.
    rig->transform().SetPosition(Vec3(2.0f * static_cast<float>(i++ % 10) - 10.0f, 0, 20));
    b.world.Step(kStep);  // the preview follows
    const double ms = Millis([&] { lines->Refresh(); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_PathLinesForAMovingPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

// Written out instead of BENCHMARK_MAIN() because the log level and the data folder have to be set
// before the first battle loads the game.
int main(int argc, char** argv) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  const auto dir =
      std::filesystem::temp_directory_path() / ("tovrik-bench-defence-" + std::to_string(std::random_device{}()));
  engine::platform::SetDataDir(dir);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
