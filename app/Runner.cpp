#include "app/Runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/Campaign.h"
#include "app/Invariants.h"
#include "content/battle/RunStateHash.h"
#include "engine/automation/Commands.h"
#include "engine/automation/Replay.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/DevTools.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"

namespace {

namespace replay = engine::automation::replay;
using Clock = std::chrono::steady_clock;

// The state hash line of a recording or a replay's end (tests look for "hash" and the digits).
void PrintStateHash(const char* what, const std::string& hash) {
  std::printf("tovrik: %s state hash %s\n", what, hash.c_str());
}

// `lifecycle background|foreground`: the app leaving or coming back to the screen.
ENGINE_SCRIPT_COMMAND("lifecycle", [](engine::automation::CommandContext& c) {
  if (c.args.size() != 1 || (c.args[0] != "background" && c.args[0] != "foreground"))
    throw engine::automation::ScriptError("usage: lifecycle background|foreground");
  c.world.SetApplicationPaused(c.args[0] == "background");
  return engine::automation::CommandStatus::Done;
});

class Runner {
 public:
  Runner(const Options& o, const replay::Player* player) : o_(o), player_(player) {}
  // The World goes before the backend: nothing may call into it after.
  ~Runner() {
    if (backend_) backend_->SetBackgroundHandler({});
  }

  // Everything before the first frame; an exit code when the run cannot start.
  std::optional<int> Start();
  // Frames until the window closes, the script, the autoplay or the replay ends, or a limit is
  // reached; an exit code when the run broke off.
  std::optional<int> Loop();
  int Finish();

 private:
  enum class Step { Go, Stop, Break };
  std::optional<int> OpenBackend();
  bool OpenLevel();
  std::optional<int> StartRecording();
  // Feeds one step's input from the replay or notes the live one for the recording.
  void TakeInput(int played);
  // The checks before a step: the autoplay, the script and the limits may end the run here.
  Step BeforeStep();
  // One step of the World and what follows it; an exit code when the run must end at once.
  std::optional<int> StepWorld(int played, float& realDt);
  void DrawFrame(engine::devtools::FrameStats& frameStats);

  const Options& o_;
  const replay::Player* player_;
  std::unique_ptr<engine::backend::Backend> backend_;
  std::optional<engine::World> world_;
  autoplay::InvariantChecker* invariants_ = nullptr;
  autoplay::Autoplayer* autoplayer_ = nullptr;
  autoplay::Campaign* campaign_ = nullptr;
  engine::devtools::DevTools* devTools_ = nullptr;
  std::optional<engine::automation::ScriptRunner> script_;
  std::optional<replay::Recorder> recorder_;
  unsigned seed_ = 0;
  size_t replayed_ = 0;  // frames of the replay played so far
  bool tickedAfterLastStep_ = false;
  replay::FrameInput live_;
  std::string stoppedBy_;
  Clock::time_point last_ = Clock::now();
  int exitCode_ = 0;
  bool quit_ = false;  // the player closed the game (window, signal or the script's `quit`)
  // Held through each frame: the background handler may come from another thread (a phone's).
  // Recursive, as SDL calls it at once when the frame itself sends the event.
  std::recursive_mutex frame_;
  std::vector<bool> watched_;  // goings to the background the handler took, not yet recorded
};

std::optional<int> Runner::OpenBackend() {
  using engine::backend::Kind;
  const Kind kind = o_.headless ? Kind::Headless : o_.offscreen ? Kind::Offscreen : Kind::Window;
  if (const std::string why = engine::backend::CannotRun(kind); !why.empty()) {
    std::fprintf(stderr, "tovrik: %s\n", why.c_str());
    return 3;
  }
  const engine::platform::AssetRoot assets =
      engine::platform::FindAssetRoot(engine::platform::DefaultAssetRootSearch(o_.assets));
  if (!assets.found()) {
    std::fprintf(stderr, "tovrik: %s\n", assets.error.c_str());
    return 3;
  }
  engine::platform::SetAssetsDir(assets.dir);
  // A run without a display sends nobody to a browser or mail program: links are only remembered.
  if (o_.headless || o_.offscreen)
    engine::platform::SetUrlOpener(std::make_unique<engine::platform::RecordingUrlOpener>());
  engine::LogInfo("assets: {} ({})", assets.dir.string(), engine::platform::AssetRootSourceName(assets.source));

  engine::platform::SetDataDir(o_.dataDir.empty() ? engine::platform::DefaultDataDir()
                                                  : std::filesystem::path(o_.dataDir));
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(o_.width, o_.height);
  if (o_.notch > 0) screen.SimulateNotch(o_.notch);

  std::string error;
  backend_ = engine::backend::Open(kind, {o_.width, o_.height, o_.replay.empty()}, error);
  if (!backend_) {
    std::fprintf(stderr, "tovrik: %s\n", error.c_str());
    return 3;
  }
  return std::nullopt;
}

// A higher level opens in a fresh data folder by the clears of the levels below it.
bool Runner::OpenLevel() {
  SaveData& save = SaveData::Instance();
  bool opened = false;
  for (int i = 0; i + 1 < o_.level; ++i)
    if (save.ClearCntAtLevel[static_cast<size_t>(i)] == 0) {
      save.ClearCntAtLevel[static_cast<size_t>(i)] = 1;
      opened = true;
    }
  return !opened || save.Save();
}

std::optional<int> Runner::StartRecording() {
  replay::Settings rs;
  rs.build = engine::platform::AppVersion();
  rs.seed = *o_.seed;
  rs.fixedDt = o_.fixedDt;
  rs.scene = o_.scene;
  rs.width = o_.width;
  rs.height = o_.height;
  rs.notch = o_.notch;
  if (!o_.script.empty() && !engine::platform::ReadFile(o_.script, rs.script, engine::platform::kDataFileLimit)) {
    std::fprintf(stderr, "tovrik: cannot read the script '%s'\n", o_.script.c_str());
    return 2;
  }
  rs.dataFiles = replay::ReadDataFiles(engine::platform::DataDir());
  recorder_.emplace(o_.record, rs);
  return std::nullopt;
}

std::optional<int> Runner::Start() {
  if (auto failed = OpenBackend()) return failed;
  seed_ = o_.seed ? *o_.seed : static_cast<unsigned>(std::random_device{}());
  if (o_.campaign > 0 && std::filesystem::exists(SaveFile::Path())) {
    std::fprintf(stderr, "tovrik: --campaign starts from a fresh save, but %s already holds one\n",
                 engine::platform::DataDir().c_str());
    return 2;
  }
  if (o_.autoplay && !OpenLevel()) {
    std::fprintf(stderr, "tovrik: cannot write the save file to open level %d\n", o_.level);
    return 3;
  }
  engine::World& world = world_.emplace();
  world.random().InitState(seed_);
  if (!world.HasScene(o_.scene)) {
    std::fprintf(stderr, "tovrik: unknown scene '%s'\n", o_.scene.c_str());
    return 2;
  }
  world.LoadScene(o_.scene);
  devTools_ = &world.GetOrAddSubsystem<engine::devtools::DevTools>();
  devTools_->Configure({o_.debug, o_.stats});
  if (backend_->draws()) devTools_->SetFrameSource([this] { return backend_->Grab(); });

  invariants_ = &world.GetOrAddSubsystem<autoplay::InvariantChecker>();
  invariants_->enabled = o_.checkInvariants || o_.autoplay;
  autoplayer_ = &world.GetOrAddSubsystem<autoplay::Autoplayer>();
  if (o_.autoplay) autoplayer_->Start(o_.level, o_.maxDay);
  campaign_ = &world.GetOrAddSubsystem<autoplay::Campaign>();
  if (o_.campaign > 0) campaign_->Start(o_.campaign, o_.maxDay, seed_, engine::platform::DataDir() / "campaign.csv");

  if (!o_.script.empty() || !o_.scriptText.empty()) {
    script_.emplace(o_.scriptText.empty() ? engine::automation::ScriptRunner::FromFile(o_.script)
                                          : engine::automation::ScriptRunner::FromText(o_.scriptText, "replay script"));
    if (backend_->draws())
      script_->SetScreenshotHandler([this](const std::filesystem::path& p) { return backend_->Screenshot(p); });
  }
  // The save is written as the app leaves the screen, while it still runs. A replay takes no live
  // comings and goings: they are in its recording.
  if (!player_)
    backend_->SetBackgroundHandler([this] {
      std::lock_guard lock(frame_);
      world_->SetApplicationPaused(true);
      watched_.push_back(true);
    });
  if (!o_.record.empty()) return StartRecording();
  return std::nullopt;
}

void Runner::TakeInput(int played) {
  auto& queue = engine::platform::InputQueue::Get();
  if (player_) {
    const replay::FrameInput& f = player_->frames()[replayed_];
    for (bool paused : f.lifecycle) world_->SetApplicationPaused(paused);
    if (f.resize) engine::platform::Screen::Get().Resize(f.resize->first, f.resize->second);
    for (const auto& e : f.pointers) queue.Push(e);
    for (const auto& e : f.keys) queue.Push(e);
    for (const auto& e : f.pads) queue.Push(e);
  } else if (recorder_ && played == 0) {
    live_.pointers = queue.pointers();
    live_.keys = queue.keys();
    live_.pads = queue.pads();
  }
}

Runner::Step Runner::BeforeStep() {
  engine::World& world = *world_;
  if (campaign_->active()) {
    invariants_->enabled = true;
    campaign_->Tick(world);
  } else if (autoplayer_->active()) {
    invariants_->enabled = true;
    autoplayer_->Tick(world);
  }
  if (campaign_->finished()) {
    exitCode_ = campaign_->exitCode();
    return Step::Stop;
  }
  if (o_.campaign == 0 && autoplayer_->finished()) {
    std::printf("tovrik: autoplay level %d seed %u result %s day %d frames %lld\n", autoplayer_->level(), seed_,
                autoplayer_->result().c_str(), autoplayer_->day(), static_cast<long long>(world.time().frames));
    std::fflush(stdout);
    exitCode_ = autoplayer_->result() == "stalled" ? 1 : 0;
    return Step::Stop;
  }
  if (script_) {
    tickedAfterLastStep_ = true;
    script_->Tick(world);
    if (script_->finished()) {
      if (!script_->error().empty()) std::fprintf(stderr, "tovrik: %s\n", script_->error().c_str());
      exitCode_ = script_->exitCode();
      quit_ = script_->quitAsked();
      return Step::Stop;
    }
  }
  if (o_.frames && world.time().frames >= *o_.frames && !player_) {
    stoppedBy_ = fmt::format("--frames {}", *o_.frames);
    return Step::Stop;
  }
  if (o_.seconds && world.time().unscaledTotal + 1e-9 >= *o_.seconds && !player_) {
    stoppedBy_ = fmt::format("--seconds {}", *o_.seconds);
    return Step::Stop;
  }
  return Step::Go;
}

std::optional<int> Runner::StepWorld(int played, float& realDt) {
  engine::World& world = *world_;
  float dt = player_ ? player_->frames()[replayed_].dt : o_.fixedDt;
  if (!backend_->fixedClock()) {
    if (played == 0) {
      const auto now = Clock::now();
      realDt = std::chrono::duration<float>(now - last_).count();
      last_ = now;
    }
    if (!player_) dt = realDt;  // a replay keeps to its recorded frame times
  }
  world.Step(dt);
  tickedAfterLastStep_ = false;
  if (std::string broken = invariants_->Check(world); !broken.empty()) {
    std::fprintf(stderr, "tovrik: invariant broken at frame %lld: %s\n", static_cast<long long>(world.time().frames),
                 broken.c_str());
    return 6;
  }
  // A scene without UI takes no input; what it did not take this frame is stale.
  engine::platform::InputQueue::Get().Clear();
  const long long frame = world.time().frames;
  if (recorder_) {
    live_.dt = dt;
    recorder_->Frame(live_);
    live_ = {};
    if (frame % replay::kCheckEvery == 0) recorder_->Check(frame, battlecontent::WorldStateHash(world));
  }
  if (player_) {
    ++replayed_;
    const auto check = player_->checks().find(frame);
    if (check != player_->checks().end() && check->second != battlecontent::WorldStateHash(world)) {
      std::fprintf(stderr,
                   "tovrik: the replay no longer matches this build: at frame %lld the state differs from the "
                   "recording\n",
                   frame);
      return 5;
    }
  }
  return std::nullopt;
}

void Runner::DrawFrame(engine::devtools::FrameStats& frameStats) {
  if (backend_->draws()) {
    const auto renderStart = Clock::now();
    backend_->Render(*world_);
    frameStats.renderMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count();
    const engine::render::RenderStats drawn = backend_->stats();
    frameStats.drawCalls = drawn.drawCalls;
    frameStats.triangles = drawn.triangles;
  }
  devTools_->SetFrameStats(frameStats);
  if (backend_->draws()) {
    devTools_->OnFrameDrawn();
    backend_->EndFrame(last_);
  }
}

std::optional<int> Runner::Loop() {
  engine::World& world = *world_;
  float realDt = 0;
  last_ = Clock::now();
  for (;;) {
    live_ = {};
    const engine::backend::Pumped pumped = backend_->PumpEvents(!player_);
    std::lock_guard frame(frame_);
    live_.lifecycle = std::exchange(watched_, {});
    for (bool paused : pumped.lifecycle) world.SetApplicationPaused(paused);
    live_.lifecycle.insert(live_.lifecycle.end(), pumped.lifecycle.begin(), pumped.lifecycle.end());
    live_.resize = pumped.resize;
    if (pumped.quit) {
      quit_ = true;
      return std::nullopt;
    }
    if (player_) engine::platform::InputQueue::Get().Clear();
    if (player_ && replayed_ >= player_->frames().size()) return std::nullopt;
    // Fast-forward plays several whole frames per frame shown, each taking the script's next step.
    int played = 0;
    engine::devtools::FrameStats frameStats;
    do {
      TakeInput(played);
      if (BeforeStep() == Step::Stop) return std::nullopt;
      const auto stepStart = Clock::now();
      if (auto failed = StepWorld(played, realDt)) return failed;
      frameStats.updateMs += std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
      ++played;
      // The replay's last frame is still drawn (a screenshot at its end shows it).
      if (player_ && replayed_ >= player_->frames().size()) break;
    } while (played < world.time().FramesThisShownFrame());
    DrawFrame(frameStats);
  }
}

int Runner::Finish() {
  engine::World& world = *world_;
  if (player_) {
    if (player_->tickedAfterLastFrame() && script_ && !script_->finished()) script_->Tick(world);
    const std::string hash = battlecontent::WorldStateHash(world);
    PrintStateHash("replay", hash);
    if (hash != player_->finalHash()) {
      std::fprintf(stderr,
                   "tovrik: the replay no longer matches this build: it ended in state %s, the recording in %s\n",
                   hash.c_str(), player_->finalHash().c_str());
      return 5;
    }
    std::printf("tovrik: the replay ended in the recorded state\n");
    exitCode_ = 0;
  }
  if (recorder_) {
    const std::string hash = battlecontent::WorldStateHash(world);
    PrintStateHash("recorded", hash);
    recorder_->Finish(world.time().frames, hash, tickedAfterLastStep_);
  }
  // A game that closes leaves the screen first, as a phone's app does: a run under way is saved
  // as on going to the background, and the next start resumes that day. A replay's ending is
  // not the player's and saves nothing.
  if (quit_ && !player_) world.SetApplicationPaused(true);
  if (script_ && !script_->finished() && !stoppedBy_.empty() && !player_)
    std::fprintf(stderr, "tovrik: %s stopped the game before the script ended; it was at line %d of %s\n",
                 stoppedBy_.c_str(), script_->currentLine(), std::filesystem::path(o_.script).filename().c_str());
  if (!o_.screenshot.empty() && exitCode_ == 0) {
    if (!backend_->draws()) {
      std::fprintf(stderr, "tovrik: --screenshot needs a renderer (not --headless)\n");
      return 2;
    }
    if (std::string err = backend_->Screenshot(o_.screenshot); !err.empty()) {
      std::fprintf(stderr, "tovrik: %s\n", err.c_str());
      return 2;
    }
  }
  return exitCode_;
}

}  // namespace

int Run(const Options& o, const replay::Player* player) {
  Runner runner(o, player);
  if (auto failed = runner.Start()) return *failed;
  if (auto failed = runner.Loop()) return *failed;
  return runner.Finish();
}
