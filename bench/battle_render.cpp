// Frame cost of the real battle scene at full load, drawn offscreen at 1280x720: day 9's wave of
// 15 enemies reached through the game's own menus, plus 100 soldiers, 100 blocks and 20 missiles.
// Each frame ends with glFinish so the time is the GPU's too. Run it with and without
// LP_NUM_THREADS=2 to see the software renderer on a small machine. Compare the variants as ratios.
// With TOVRIK_BENCH_SHOTS=FOLDER each variant also writes the frame before its timing there (NAME.png), to
// compare the pictures of two builds.
//
// Missiles are the game's fireballs. Soldiers and blocks are stand-ins made of the engine's primitive meshes, of the
// size and part count of the game's own (a soldier is a rig of a dozen parts, a block one box); swap in the game's
// templates once both exist.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "content/combat/Parts.h"
#include "engine/audio/Audio.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "game/player/ArrowMove.h"

// Counts heap allocations, so the benchmark can tell how many the renderer makes per frame.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using namespace engine::render;
using combatcontent::Part;

constexpr int kW = 1280, kH = 720;

// Title, menu, level select, skip the countdown, then on to day 9 and let its wave march out.
constexpr const char* kToDayNine = R"(frames 3
tap OpeningUICanvas
wait 4.5
tap MenuUI/SafeArea/StartBtn
wait 1
tap LevelSelectUICanvas/Panel/LevelBtn1
wait 1
tap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn
frames 2
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
call GameManager WaveStartProc
wait 8
stick camera 0.6 0 0.5
wait 0.2
)";

void AddSoldier(World& w, Vec3 at, Vec4 tunic) {
  GameObject* root = w.CreateGameObject("SoldierStandIn");
  root->transform().SetPosition(at);
  Transform* t = &root->transform();
  const Vec4 skin(0.95f, 0.8f, 0.65f, 1), legs(0.25f, 0.22f, 0.3f, 1), wood(0.5f, 0.32f, 0.15f, 1);
  using S = PrimitiveShape;
  Part(w, "Torso", t, S::Box, {0, 1.2f, 0}, {0.5f, 0.6f, 0.3f}, tunic);
  Part(w, "Belt", t, S::Box, {0, 0.92f, 0}, {0.52f, 0.1f, 0.32f}, wood);
  Part(w, "Face", t, S::Box, {0, 1.72f, 0}, {0.34f, 0.34f, 0.32f}, skin);
  Part(w, "Hair", t, S::Box, {0, 1.92f, -0.02f}, {0.36f, 0.08f, 0.36f}, wood);
  Part(w, "EyeL", t, S::Box, {-0.07f, 1.75f, 0.165f}, {0.05f, 0.06f, 0.02f}, legs);
  Part(w, "EyeR", t, S::Box, {0.07f, 1.75f, 0.165f}, {0.05f, 0.06f, 0.02f}, legs);
  Part(w, "UpperArmL", t, S::Box, {-0.33f, 1.2f, 0}, {0.14f, 0.55f, 0.14f}, tunic);
  Part(w, "UpperArmR", t, S::Box, {0.33f, 1.2f, 0}, {0.14f, 0.55f, 0.14f}, tunic);
  Part(w, "ThighL", t, S::Box, {-0.13f, 0.45f, 0}, {0.18f, 0.8f, 0.2f}, legs);
  Part(w, "ThighR", t, S::Box, {0.13f, 0.45f, 0}, {0.18f, 0.8f, 0.2f}, legs);
  Part(w, "Bow", t, S::Cylinder, {0.42f, 1.1f, 0.2f}, {0.05f, 0.6f, 0.05f}, wood);
  Part(w, "Quiver", t, S::Cylinder, {0, 1.25f, -0.22f}, {0.14f, 0.3f, 0.14f}, wood);
}

// The game's own fireball, held still in the air so that it stays in the picture.
void AddMissile(World& w, Vec3 at) {
  GameObject* o = w.Instantiate("Prefab/Fireball", at, Quat(1, 0, 0, 0));
  if (auto* move = o->GetComponent<ArrowMove>()) move->SetEnabled(false);
}

// The defence around the egg: blocks in rings, soldiers between them, missiles in flight.
void AddFullLoad(World& w) {
  for (int i = 0; i < 100; ++i) {
    const float a = static_cast<float>(i) * 0.37f, r = 9.0f + static_cast<float>(i % 5) * 1.1f;
    Part(w, "BlockStandIn", nullptr, PrimitiveShape::Box,
         {r * std::sin(a), 0.5f + static_cast<float>(i % 3), r * std::cos(a)}, Vec3(1.0f),
         Vec4(0.62f, 0.52f, 0.38f, 1));
  }
  for (int i = 0; i < 100; ++i) {
    const float a = static_cast<float>(i) * 0.53f + 0.2f, r = 6.0f + static_cast<float>(i % 7) * 1.6f;
    AddSoldier(w, {r * std::sin(a), 0, r * std::cos(a)},
               i % 2 ? Vec4(0.3f, 0.45f, 0.8f, 1) : Vec4(0.75f, 0.3f, 0.25f, 1));
  }
  for (int i = 0; i < 20; ++i) {
    const float a = static_cast<float>(i) * 0.9f;
    AddMissile(w, {12.0f * std::sin(a), 1.5f + static_cast<float>(i % 4) * 0.5f, 12.0f * std::cos(a)});
  }
}

struct Session {
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<World> world;
  std::string error;

  Session(bool fullLoad, bool shadows, int samples = 4) {
    static const bool audio = [] {
      engine::audio::Init(engine::audio::Backend::Null);
      char folder[] = "/tmp/tovrik-bench-XXXXXX";
      if (mkdtemp(folder)) platform::SetDataDir(folder);
      platform::Screen::Get().Resize(kW, kH);
      return true;
    }();
    (void)audio;
    context = OffscreenContext::Create(kW, kH, &error, samples);
    if (!context) return;
    renderer = Renderer::Create();
    world = std::make_unique<World>();
    world->random().InitState(5);
    world->LoadScene("SampleScene");
    auto script = automation::ScriptRunner::FromText(kToDayNine, "to-day-9");
    while (!script.finished()) {
      script.Tick(*world);
      world->Step(0.05f);
      platform::InputQueue::Get().Clear();
    }
    if (!script.error().empty()) {
      error = script.error();
      return;
    }
    if (fullLoad) AddFullLoad(*world);
    for (Light* l : world->GetOrAddSubsystem<RenderRegistry>().lights) l->shadows = shadows;
    // Uploads meshes and glyphs, and lets the missiles' glow reach its steady number of
    // particles, outside the timing.
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() {
    world->Step(1.0f / 60.0f);
    platform::InputQueue::Get().Clear();
    renderer->Render(*world, kW, kH);
    renderer->Finish();
  }
};

void RenderBattle(benchmark::State& state, const char* name, bool fullLoad, bool shadows, bool instancing,
                  Quality quality = Quality::High) {
  // Below High on a frame of one sample, as the desktop's window is unless High is pinned.
  Session s(fullLoad, shadows, quality == Quality::High ? 4 : 0);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  s.renderer->SetInstancing(instancing);
  s.renderer->SetQuality(quality);
  s.Frame();
  // The same frame on every run (fixed steps from a fixed seed), before the timing.
  if (const char* shots = std::getenv("TOVRIK_BENCH_SHOTS"))
    SavePng(std::filesystem::path(shots) / (std::string(name) + ".png"), kW, kH, s.renderer->ReadPixels(kW, kH));
  long long allocations = 0;
  // The work of every thread, the software renderer's included: steadier than wall time on a
  // shared machine.
  auto processSeconds = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  const double start = processSeconds();
  for (auto _ : state) {
    s.world->Step(1.0f / 60.0f);
    platform::InputQueue::Get().Clear();
    const long long before = gAllocations.load();
    s.renderer->Render(*s.world, kW, kH);
    allocations += gAllocations.load() - before;
    s.renderer->Finish();
  }
  state.counters["allThreadsMs"] =
      benchmark::Counter((processSeconds() - start) * 1000.0, benchmark::Counter::kAvgIterations);
  const RenderStats st = s.renderer->stats();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["shadowCalls"] = st.shadowDrawCalls;
  state.counters["uiCalls"] = st.uiDrawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["meshesDrawn"] = st.meshesDrawn;
  state.counters["casters"] = st.shadowCasters;
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Day9(benchmark::State& state) { RenderBattle(state, "Day9", false, true, true); }
// The lower quality levels, to weigh against Day9 (High, whose window frame is multisampled).
void BM_Day9Standard(benchmark::State& state) {
  RenderBattle(state, "Day9Standard", false, true, true, Quality::Standard);
}
void BM_Day9Low(benchmark::State& state) { RenderBattle(state, "Day9Low", false, true, true, Quality::Low); }
void BM_Day9NoShadows(benchmark::State& state) { RenderBattle(state, "Day9NoShadows", false, false, true); }
void BM_FullLoad(benchmark::State& state) { RenderBattle(state, "FullLoad", true, true, true); }
void BM_FullLoadNoShadows(benchmark::State& state) { RenderBattle(state, "FullLoadNoShadows", true, false, true); }
void BM_FullLoadOneCallPerObject(benchmark::State& state) {
  RenderBattle(state, "FullLoadOneCallPerObject", true, true, false);
}

BENCHMARK(BM_Day9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Day9Standard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Day9Low)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Day9NoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullLoadNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullLoadOneCallPerObject)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
