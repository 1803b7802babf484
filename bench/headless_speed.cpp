// How fast the real game runs headless, reached as a player reaches it. First the save a player
// leaves behind is made: level 1 cleared once, and a run of level 2 left in the countdown after
// day D-1 (the run is begun through the menus, the days before are begun at once one after the
// other, and the last of them is won by striking each of its enemies down). Then, for every
// measured run, the game starts anew from that save at its title: the player taps the title, says
// yes to the offer of the saved run, and skips the countdown; the battle of day D (15 enemies on
// day 9) is played for a fixed span of game time at 60 frames a second, and the program prints
// simulated seconds per wall second. Only the battle is timed.
//
// It also prints what one enemy costs: frames of the countdown (no enemy on the field) against
// frames just after the day's last enemy came out (all of them walking towards the egg), the
// difference shared out per enemy. Not a test: the figures depend on the machine, so the program
// prints the core count beside them.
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
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/rules/SaveData.h"

namespace {

namespace fs = std::filesystem;

float gFrameSeconds = 1.0f / 60.0f;  // seconds per frame, as the game's --fixed-dt
constexpr int kLevel = 2;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_headless_speed: %s\n", why.c_str());
  std::exit(1);
}

// One frame as the game's runner plays it: the world steps, then the input it did not take is stale.
void Frame(engine::World& world) {
  world.Step(gFrameSeconds);
  engine::platform::InputQueue::Get().Clear();
}

// Runs the script to its end, a frame at a time, as the game's runner does.
void RunScript(engine::World& world, const std::string& text) {
  auto script = engine::automation::ScriptRunner::FromText(text, "bench");
  for (int guard = 0; guard < 100000; ++guard) {
    script.Tick(world);
    if (script.finished()) {
      if (!script.error().empty()) Fail(script.error());
      return;
    }
    Frame(world);
  }
  Fail("the script did not end");
}

// Frames until `done` holds, at most `seconds` of game time.
template <class F>
void FramesUntil(engine::World& world, double seconds, F done, const char* what) {
  for (int i = 0; i < static_cast<int>(seconds / gFrameSeconds); ++i) {
    if (done()) return;
    Frame(world);
  }
  Fail(std::string("gave up waiting for ") + what);
}

GameManager& TheGameManager(engine::World& world) {
  engine::GameObject* o = world.FindWithTag("GameManager");
  GameManager* gm = o ? o->GetComponent<GameManager>() : nullptr;
  if (!gm) Fail("no GameManager in the battle scene");
  return *gm;
}

// The process starts again on what is in the data folder now.
void Relaunch() {
  SaveData::ResetInstanceForTests();
  engine::platform::Preferences::Reload();
}

// Writes into the data folder the save of a player who stopped before day `day` of level 2.
void MakeSave(int day) {
  Relaunch();
  SaveData& save = SaveData::Instance();
  save.ClearCntAtLevel[0] = 1;  // level 2 is open
  if (!save.Save()) Fail("cannot write the save file");
  engine::World world;
  world.random().InitState(5);
  world.LoadScene("SampleScene");
  std::string begin = "frames 5\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn" + std::to_string(kLevel) +
                      "\nframes 5\ntap SkipBtn\nframes 2\n";
  for (int d = 2; d < day; ++d) begin += "call GameManager WaveStartProc\n";
  RunScript(world, begin);
  GameManager& gm = TheGameManager(world);
  // Every enemy of the day struck down as it comes out, until the day is won and its end saved.
  FramesUntil(
      world, 120.0,
      [&] {
        for (const EnemyManager& e : gm.enemyList)
          if (EnemyController* c = e.m_EnemyController.get(); c && c->aliveFlg)
            gm.DamageForTargetEnemy(c->enemyNo, -10000000);
        return gm.crState == GameManager::STATE_INTERVAL;
      },
      "the day before the battle to be won");
  Frame(world);
  if (SaveData::Instance().crStage != day - 1) Fail("the won day was not saved");
}

struct Timed {
  int frames = 0;
  double wall = 0;
  double MicrosPerFrame() const { return frames ? wall * 1e6 / frames : 0.0; }
};

// Out of line, so that a profiler can tell the timed frames from the rest
// (valgrind --tool=callgrind --toggle-collect='*TimeFrames*').
[[gnu::noinline]] Timed TimeFrames(engine::World& world, int frames) {
  Timed t;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) Frame(world);
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.frames = frames;
  return t;
}

struct RunFigures {
  double rate = 0;         // simulated seconds per wall second in the battle
  double quietMicros = 0;  // a frame of the countdown, no enemy out
  double crowdMicros = 0;  // a frame with every enemy of the day out
  int crowd = 0;           // how many enemies those frames had
};

// One measured run from the title, on a copy of the saved data folder.
RunFigures OneRun(const fs::path& saved, const fs::path& data, int day, double seconds) {
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::copy(saved, data, fs::copy_options::recursive);
  Relaunch();
  engine::World world;
  world.random().InitState(5);
  world.LoadScene("SampleScene");
  RunScript(world, "frames 5\ntap OpeningUICanvas\nframes 2\ntap ConfirmBtn\nframes 5\n");
  GameManager& gm = TheGameManager(world);
  if (gm.crState != GameManager::STATE_INTERVAL || gm.crStage != day - 1)
    Fail("the saved run was not resumed in its countdown");
  RunFigures out;
  const int quietFrames = static_cast<int>(2.0 / gFrameSeconds);
  out.quietMicros = TimeFrames(world, quietFrames).MicrosPerFrame();
  RunScript(world, "tap SkipBtn\n");
  if (gm.crState != GameManager::STATE_WAVE || gm.crStage != day) Fail("the battle did not begin");
  for (const char* overlay : {"OpeningUICanvas", "MenuUI", "LevelSelectUICanvas", "FirstBattleHint", "ConfirmUI"})
    if (engine::GameObject* o = world.Find(overlay))
      if (auto* c = o->GetComponent<engine::ui::Canvas>(); c && c->enabled())
        Fail(std::string(overlay) + " is still up over the battle");

  const int frames = static_cast<int>(seconds / gFrameSeconds);
  bool crowdTimed = false;
  const int crowdFrames = static_cast<int>(1.0 / gFrameSeconds);
  Timed battle;
  int played = 0;
  while (played < frames) {
    // The first second after the day's last enemy came out is timed on its own as well.
    if (!crowdTimed && gm.dispedEnemyCnt >= gm.crStageEnemySum && gm.crStageEnemySum > 0) {
      crowdTimed = true;
      out.crowd = gm.crEnemyCnt;
      const int n = std::min(crowdFrames, frames - played);
      const Timed t = TimeFrames(world, n);
      out.crowdMicros = t.MicrosPerFrame();
      battle.wall += t.wall;
      battle.frames += n;
      played += n;
      continue;
    }
    const Timed t = TimeFrames(world, 1);
    battle.wall += t.wall;
    battle.frames += 1;
    ++played;
  }
  if (!crowdTimed) Fail("the day's enemies did not all come out within the battle's span");
  out.rate = battle.frames * static_cast<double>(gFrameSeconds) / battle.wall;
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
      day = std::clamp(std::atoi(argv[i + 1]), 2, 10);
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
  const auto root = fs::temp_directory_path() / ("tovrik-bench-speed-" + std::to_string(::getpid()));
  const auto saved = root / "saved", data = root / "data";
  fs::create_directories(saved);
  engine::platform::SetDataDir(saved);
  MakeSave(day);
  engine::platform::SetDataDir(data);

  std::vector<double> rates, quiet, crowd;
  int enemies = 0;
  for (int r = 0; r < repeats; ++r) {
    const RunFigures f = OneRun(saved, data, day, seconds);
    rates.push_back(f.rate);
    quiet.push_back(f.quietMicros);
    crowd.push_back(f.crowdMicros);
    enemies = f.crowd;
    std::printf("run %d: %.1f simulated s per wall s; a frame %.1f us with no enemy, %.1f us with %d\n", r + 1, f.rate,
                f.quietMicros, f.crowdMicros, f.crowd);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  std::printf(
      "day %d, %.0f s of battle at %.4f s a frame, median of %d: %.1f simulated seconds per wall second (%u cores)\n",
      day, seconds, gFrameSeconds, repeats, Median(rates), cores);
  if (enemies > 0)
    std::printf("one enemy costs %.2f us a frame (%.1f us with %d enemies out, %.1f us with none; %u cores)\n",
                (Median(crowd) - Median(quiet)) / enemies, Median(crowd), enemies, Median(quiet), cores);
  engine::audio::Shutdown();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
