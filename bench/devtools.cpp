// What a screen capture of a 1280x720 frame costs the main thread (copying the frame and handing
// it to the writer) against writing the PNG in place, as a capture on the main thread would. The
// read-back of the frame, the one part that must stay on the main thread, is measured as well
// when an OpenGL ES 3 context can be made here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/ScreenCapture.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Noise-free but varied pixels, so that the PNG encoder has work like a game frame gives it.
engine::devtools::Frame GameLikeFrame() {
  engine::devtools::Frame f{kW, kH, std::vector<uint8_t>(static_cast<size_t>(kW) * kH * 4)};
  std::mt19937 rng(7);
  for (size_t i = 0; i < f.rgba.size(); i += 4) {
    const size_t px = i / 4;
    f.rgba[i] = static_cast<uint8_t>((px % kW) / 5 + (rng() & 7));
    f.rgba[i + 1] = static_cast<uint8_t>((px / kW) / 3 + (rng() & 7));
    f.rgba[i + 2] = 180;
    f.rgba[i + 3] = 255;
  }
  return f;
}

struct DataFolder {
  DataFolder() {
    dir = std::filesystem::temp_directory_path() / ("tovrik-bench-devtools-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::platform::SetDataDir(dir);
    engine::SetLogThreshold(engine::LogLevel::Error);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

void BM_CaptureMainThreadPart(benchmark::State& state) {
  DataFolder folder;
  const engine::devtools::Frame frame = GameLikeFrame();
  engine::devtools::ScreenCapture capture;
  for (auto _ : state) {
    benchmark::DoNotOptimize(capture.Write(frame));
    state.PauseTiming();
    capture.WaitAll();
    state.ResumeTiming();
  }
}

void BM_PngWrittenInPlace(benchmark::State& state) {
  DataFolder folder;
  const engine::devtools::Frame frame = GameLikeFrame();
  const auto path = folder.dir / "in-place.png";
  for (auto _ : state) benchmark::DoNotOptimize(engine::render::SavePng(path, frame.width, frame.height, frame.rgba));
}

void BM_FrameReadBack(benchmark::State& state) {
  std::string why;
  auto context = engine::render::OffscreenContext::Create(kW, kH, &why);
  if (!context) {
    state.SkipWithError(("no OpenGL ES 3 context: " + why).c_str());
    return;
  }
  auto renderer = engine::render::Renderer::Create();
  engine::World world;
  world.CreateGameObject("Camera")->AddComponent<engine::render::Camera>();
  world.Step(0.02f);
  renderer->Render(world, kW, kH);
  for (auto _ : state) benchmark::DoNotOptimize(renderer->ReadPixels(kW, kH));
}

}  // namespace

// Each capture waits for its file outside the timing: a fixed count keeps the run short.
BENCHMARK(BM_CaptureMainThreadPart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_PngWrittenInPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_FrameReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
