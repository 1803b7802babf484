// How fast the real game runs headless: a new run on level 2 is taken to day 9 (15 enemies), then
// the battle is played for a fixed span of game time at 60 frames a second and the program prints
// simulated seconds per wall second (the set-up before the battle is not counted). Not a test:
// the figure depends on the machine, so it prints the core count beside it.
//
//   bench_headless_speed [--seconds S] [--repeats N] [--day D] [--dt FRAME_SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"

namespace {

float gFrameSeconds = 1.0f / 60.0f;  // seconds per frame, as the game's --fixed-dt

// Runs the script to its end, a frame at a time, as the game's runner does.
bool RunScript(engine::World& world, const std::string& text) {
  auto script = engine::automation::ScriptRunner::FromText(text, "setup");
  for (int guard = 0; guard < 100000; ++guard) {
    script.Tick(world);
    if (script.finished()) {
      if (!script.error().empty()) std::fprintf(stderr, "bench_headless_speed: %s\n", script.error().c_str());
      return script.error().empty();
    }
    world.Step(gFrameSeconds);
    engine::platform::InputQueue::Get().Clear();
  }
  return false;
}

// Simulated seconds per wall second of one battle of `seconds` game seconds on day `day`.
double OneRun(int day, double seconds) {
  engine::World world;
  world.random().InitState(5);
  world.LoadScene("SampleScene");
  std::string setup =
      "frames 2\ncall GameManager NewGameProc 2\nframes 2\n"
      "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\nframes 2\n";
  for (int d = 2; d <= day; ++d) setup += "call GameManager WaveStartProc\n";
  setup += "frames 2\n";
  if (!RunScript(world, setup)) std::exit(1);
  const int frames = static_cast<int>(seconds / gFrameSeconds);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    world.Step(gFrameSeconds);
    engine::platform::InputQueue::Get().Clear();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames * static_cast<double>(gFrameSeconds) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30.0;
  int repeats = 5;
  int day = 9;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds")
      seconds = std::atof(argv[i + 1]);
    else if (a == "--repeats")
      repeats = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--day")
      day = std::clamp(std::atoi(argv[i + 1]), 1, 10);
    else if (a == "--dt")
      gFrameSeconds = std::clamp(static_cast<float>(std::atof(argv[i + 1])), 0.001f, 0.1f);
    else {
      std::fprintf(stderr, "usage: bench_headless_speed [--seconds S] [--repeats N] [--day D] [--dt FRAME_SECONDS]\n");
      return 2;
    }
  }
  engine::SetLogThreshold(engine::LogLevel::Error);
  engine::audio::Init(engine::audio::Backend::Null);
  const auto assets = engine::platform::FindAssetRoot(engine::platform::DefaultAssetRootSearch());
  if (!assets.found()) {
    std::fprintf(stderr, "bench_headless_speed: %s\n", assets.error.c_str());
    return 3;
  }
  engine::platform::SetAssetsDir(assets.dir);
  const auto data = std::filesystem::temp_directory_path() / ("tovrik-bench-speed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  engine::platform::SetDataDir(data);

  std::vector<double> rates;
  for (int r = 0; r < repeats; ++r) {
    rates.push_back(OneRun(day, seconds));
    std::printf("run %d: %.1f simulated s per wall s\n", r + 1, rates.back());
  }
  std::sort(rates.begin(), rates.end());
  std::printf(
      "day %d, %.0f s of battle at %.4f s a frame, median of %d: %.1f simulated seconds per wall second (%u cores)\n",
      day, seconds, gFrameSeconds, repeats, rates[rates.size() / 2], std::thread::hardware_concurrency());
  engine::audio::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return 0;
}
