// The desktop runner: a window with an OpenGL ES 3 context by default, --offscreen for pictures
// without a display, --headless for tests (no window, no GL, null audio, fixed steps as fast as
// the machine goes). Scripts drive any of them.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "app/Autoplay.h"
#include "app/Invariants.h"
#include "content/battle/RunStateHash.h"
#include "engine/audio/Audio.h"
#include "engine/automation/Commands.h"
#include "engine/automation/Replay.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/DevTools.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Device.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RewardedAd.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollWheel.h"
#include "game/rules/SaveData.h"

namespace {

namespace replay = engine::automation::replay;

struct Options {
  bool headless = false;
  bool offscreen = false;
  std::string scene = "SampleScene";
  std::string dataDir;
  std::string assets;
  std::optional<unsigned> seed;
  float fixedDt = 1.0f / 60.0f;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string script;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  float notch = 0.0f;
  std::string record;
  std::string replay;
  std::string scriptText;  // a replay's script
  bool debug = false;
  bool stats = false;
  bool autoplay = false;
  int level = 1;
  int maxDay = 0;
  bool checkInvariants = false;
};

// The state hash line of a recording or a replay's end (tests look for "hash" and the digits).
void PrintStateHash(const char* what, const std::string& hash) {
  std::printf("tovrik: %s state hash %s\n", what, hash.c_str());
}

// A numeric flag's check: a finite number (a whole one when `whole`) for which `ok` holds; the
// message says what is allowed in words ("must be a whole number of at least 0, not '-3'").
CLI::Validator NumberFlag(const std::string& allowed, bool whole, std::function<bool(double)> ok) {
  return CLI::Validator(
      [allowed, whole, ok](std::string& text) -> std::string {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        double v = 0;
        bool parsed = false;
        if (whole) {
          long long n = 0;
          const auto [end, ec] = std::from_chars(first, last, n);
          parsed = ec == std::errc() && end == last;
          v = static_cast<double>(n);
        } else {
          const auto [end, ec] = std::from_chars(first, last, v);
          parsed = ec == std::errc() && end == last && std::isfinite(v);
        }
        if (!text.empty() && parsed && ok(v)) return {};
        return "must be " + allowed + ", not '" + engine::automation::Excerpt(text, 40) + "'";
      },
      allowed);
}

std::string LowerKeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

class Display {
 public:
  ~Display() {
    if (pending_) glDeleteSync(pending_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
  }
  // Opens the window (hidden when offscreen) with an ES 3.0 context; an error text on failure.
  std::string Open(const Options& o) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen)
      flags |= SDL_WINDOW_HIDDEN;
    else
      flags |= SDL_WINDOW_RESIZABLE;
    std::string why;
    // A window of one sample unless the picture is pinned at High (the player's choice, or an
    // offscreen run at Auto): the renderer multisamples its own frame where Auto may step down.
    const auto choice = engine::render::StoredQualityChoice();
    const bool high =
        choice == engine::render::QualityChoice::High || (o.offscreen && choice == engine::render::QualityChoice::Auto);
    const engine::render::GlWindow gl = engine::render::OpenGlWindow(
        "Tovrik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags, &why, high ? 4 : 0);
    if (!gl.window) return why;
    window_ = gl.window;
    context_ = gl.context;
    SDL_GL_SetSwapInterval(o.offscreen ? 0 : 1);  // may fail on Xvfb; harmless
    renderer_ = engine::render::Renderer::Create();
    offscreen_ = o.offscreen;
    return {};
  }
  void DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
  void Render(engine::World& world) {
    int w = 0, h = 0;
    DrawableSize(w, h);
    // The player's quality; Auto follows the real frame times, so an offscreen run draws at High.
    const auto now = std::chrono::steady_clock::now();
    const double seconds = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : 0.0;
    lastFrame_ = now;
    renderer_->SetQuality(quality_.Frame(engine::render::StoredQualityChoice(), seconds, !offscreen_));
    renderer_->Render(world, w, h);
    lastW_ = w;
    lastH_ = h;
  }
  engine::render::RenderStats stats() const { return renderer_->stats(); }
  void Present() { SDL_GL_SwapWindow(window_); }
  // A run that never presents (offscreen) would let the driver queue frame after frame, each with
  // its own buffers: wait for the frame before this one, so that at most two are ever in flight.
  void Throttle() {
    if (pending_) {
      glClientWaitSync(pending_, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
      glDeleteSync(pending_);
    }
    pending_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  std::string Screenshot(const std::filesystem::path& path) {
    if (lastW_ == 0) return "nothing has been drawn yet";
    auto px = renderer_->ReadPixels(lastW_, lastH_);
    if (!engine::render::SavePng(path, lastW_, lastH_, px))
      return "cannot write '" + path.string() + "': " + SDL_GetError();
    return {};
  }
  // The frame just drawn, for the developer tools' screen captures.
  engine::devtools::Frame Grab() {
    if (lastW_ == 0) return {};
    return {lastW_, lastH_, renderer_->ReadPixels(lastW_, lastH_)};
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<engine::render::Renderer> renderer_;
  int lastW_ = 0, lastH_ = 0;
  GLsync pending_ = nullptr;
  bool offscreen_ = false;
  engine::render::QualityGovernor quality_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

// Turns SDL events into engine input; false when the player closed the window. A replay takes
// no live input (`live` false); a recording notes the app's comings and goings in `noted`.
bool PumpEvents(engine::World& world, Display* display, bool live, replay::FrameInput& noted) {
  auto& q = engine::platform::InputQueue::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    // A replay's script may plug a virtual controller in: it connects, but its events come from
    // the recording.
    if (engine::platform::HandleGamepadEvent(e) || !live) continue;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
          q.Push(engine::platform::PointerEvent{e.type == SDL_MOUSEBUTTONDOWN
                                                    ? engine::platform::PointerEvent::Type::Down
                                                    : engine::platform::PointerEvent::Type::Up,
                                                e.button.button == SDL_BUTTON_LEFT ? -1 : -2,
                                                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (e.motion.state & SDL_BUTTON_LMASK)
          q.Push(engine::platform::PointerEvent{engine::platform::PointerEvent::Type::Move,
                                                -1,
                                                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
        if (e.motion.state & SDL_BUTTON_RMASK)
          q.Push(engine::platform::PointerEvent{engine::platform::PointerEvent::Type::Move,
                                                -2,
                                                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        engine::ui::QueueWheel({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}, notches);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const auto& s = engine::platform::Screen::Get();
        using T = engine::platform::PointerEvent::Type;
        q.Push(engine::platform::PointerEvent{e.type == SDL_FINGERDOWN ? T::Down
                                              : e.type == SDL_FINGERUP ? T::Up
                                                                       : T::Move,
                                              static_cast<int64_t>(e.tfinger.fingerId),
                                              {e.tfinger.x * s.width, e.tfinger.y * s.height}});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        q.Push(engine::platform::KeyEvent{e.type == SDL_KEYDOWN, LowerKeyName(e.key.keysym.sym)});
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        world.SetApplicationPaused(true);
        noted.lifecycle.push_back(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        world.SetApplicationPaused(false);
        noted.lifecycle.push_back(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          world.SetApplicationPaused(true);
          noted.lifecycle.push_back(true);
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          world.SetApplicationPaused(false);
          noted.lifecycle.push_back(false);
        }
        break;
      default:
        break;
    }
  }
  if (display && live) {
    int w = 0, h = 0;
    display->DrawableSize(w, h);
    auto& s = engine::platform::Screen::Get();
    if (w != s.width || h != s.height) {
      s.Resize(w, h);
      noted.resize = std::make_pair(w, h);
    }
  }
  return true;
}

// `lifecycle background|foreground`: the app leaving or coming back to the screen.
ENGINE_SCRIPT_COMMAND("lifecycle", [](engine::automation::CommandContext& c) {
  if (c.args.size() != 1 || (c.args[0] != "background" && c.args[0] != "foreground"))
    throw engine::automation::ScriptError("usage: lifecycle background|foreground");
  c.world.SetApplicationPaused(c.args[0] == "background");
  return engine::automation::CommandStatus::Done;
});

int Run(const Options& o, const replay::Player* player) {
  if (o.headless || o.offscreen) setenv("SDL_VIDEODRIVER", o.headless ? "dummy" : "offscreen", 0);
  // Machines without a display rarely have a sound card: stay quiet unless a driver was asked for.
  if (o.headless || o.offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The game is laid out for a landscape phone; the desktop ignores the hint.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  const Uint32 sdlFlags = o.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_Init(sdlFlags) != 0) {
    std::fprintf(stderr, "tovrik: cannot start SDL: %s\n", SDL_GetError());
    return 3;
  }
  // Game controllers are plugged in and out at any time; a replay takes none (its inputs are in it).
  const bool pads = !o.headless && o.replay.empty() && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  struct SdlQuit {
    bool pads;
    ~SdlQuit() {
      if (pads) engine::platform::CloseGamepads();
      SDL_Quit();
    }
  } sdlQuit{pads};
  // Without a device (or with --headless) sounds play silently and are still logged.
  engine::audio::Init(o.headless ? engine::audio::Backend::Null : engine::audio::Backend::Mixer);
  struct AudioQuit {
    ~AudioQuit() { engine::audio::Shutdown(); }
  } audioQuit;

  const engine::platform::AssetRoot assets =
      engine::platform::FindAssetRoot(engine::platform::DefaultAssetRootSearch(o.assets));
  if (!assets.found()) {
    std::fprintf(stderr, "tovrik: %s\n", assets.error.c_str());
    return 3;
  }
  engine::platform::SetAssetsDir(assets.dir);
  // A run without a display sends nobody to a browser or mail program: links are only remembered.
  if (o.headless || o.offscreen)
    engine::platform::SetUrlOpener(std::make_unique<engine::platform::RecordingUrlOpener>());
  engine::LogInfo("assets: {} ({})", assets.dir.string(), engine::platform::AssetRootSourceName(assets.source));

  engine::platform::SetDataDir(o.dataDir.empty() ? engine::platform::DefaultDataDir()
                                                 : std::filesystem::path(o.dataDir));
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(o.width, o.height);
  if (o.notch > 0) screen.SimulateNotch(o.notch);

  std::unique_ptr<Display> display;
  if (!o.headless) {
    display = std::make_unique<Display>();
    if (std::string err = display->Open(o); !err.empty()) {
      std::fprintf(stderr, "tovrik: %s\n", err.c_str());
      return 3;
    }
  }

  const unsigned seed = o.seed ? *o.seed : static_cast<unsigned>(std::random_device{}());
  if (o.autoplay) {
    // A higher level opens in a fresh data folder by the clears of the levels below it.
    SaveData& save = SaveData::Instance();
    bool opened = false;
    for (int i = 0; i + 1 < o.level; ++i)
      if (save.ClearCntAtLevel[static_cast<size_t>(i)] == 0) {
        save.ClearCntAtLevel[static_cast<size_t>(i)] = 1;
        opened = true;
      }
    if (opened && !save.Save()) {
      std::fprintf(stderr, "tovrik: cannot write the save file to open level %d\n", o.level);
      return 3;
    }
  }

  engine::World world;
  world.random().InitState(seed);
  if (!world.HasScene(o.scene)) {
    std::fprintf(stderr, "tovrik: unknown scene '%s'\n", o.scene.c_str());
    return 2;
  }
  world.LoadScene(o.scene);
  auto& devTools = world.GetOrAddSubsystem<engine::devtools::DevTools>();
  devTools.Configure({o.debug, o.stats});
  if (display) devTools.SetFrameSource([&] { return display->Grab(); });

  auto& invariants = world.GetOrAddSubsystem<autoplay::InvariantChecker>();
  invariants.enabled = o.checkInvariants || o.autoplay;
  auto& autoplayer = world.GetOrAddSubsystem<autoplay::Autoplayer>();
  if (o.autoplay) autoplayer.Start(o.level, o.maxDay);

  std::optional<engine::automation::ScriptRunner> script;
  if (!o.script.empty() || !o.scriptText.empty()) {
    script.emplace(o.scriptText.empty() ? engine::automation::ScriptRunner::FromFile(o.script)
                                        : engine::automation::ScriptRunner::FromText(o.scriptText, "replay script"));
    if (display) script->SetScreenshotHandler([&](const std::filesystem::path& p) { return display->Screenshot(p); });
  }

  std::optional<replay::Recorder> recorder;
  if (!o.record.empty()) {
    replay::Settings rs;
    rs.build = engine::platform::AppVersion();
    rs.seed = *o.seed;
    rs.fixedDt = o.fixedDt;
    rs.scene = o.scene;
    rs.width = o.width;
    rs.height = o.height;
    rs.notch = o.notch;
    if (!o.script.empty() && !engine::platform::ReadFile(o.script, rs.script, engine::platform::kDataFileLimit)) {
      std::fprintf(stderr, "tovrik: cannot read the script '%s'\n", o.script.c_str());
      return 2;
    }
    rs.dataFiles = replay::ReadDataFiles(engine::platform::DataDir());
    recorder.emplace(o.record, rs);
  }
  size_t replayed = 0;  // frames of the replay played so far
  bool tickedAfterLastStep = false;
  replay::FrameInput live;

  const bool fixedClock = o.headless || o.offscreen;
  std::string stoppedBy;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float realDt = 0;
  int exitCode = 0;
  for (;;) {
    live = {};
    if (!PumpEvents(world, display.get(), !player, live)) break;
    if (player) engine::platform::InputQueue::Get().Clear();
    if (player && replayed >= player->frames().size()) break;
    // Fast-forward plays several whole frames per frame shown, each taking the script's next step.
    bool stop = false;
    int played = 0;
    engine::devtools::FrameStats frameStats;
    do {
      auto& queue = engine::platform::InputQueue::Get();
      if (player) {
        const replay::FrameInput& f = player->frames()[replayed];
        for (bool paused : f.lifecycle) world.SetApplicationPaused(paused);
        if (f.resize) screen.Resize(f.resize->first, f.resize->second);
        for (const auto& e : f.pointers) queue.Push(e);
        for (const auto& e : f.keys) queue.Push(e);
        for (const auto& e : f.pads) queue.Push(e);
      } else if (recorder && played == 0) {
        live.pointers = queue.pointers();
        live.keys = queue.keys();
        live.pads = queue.pads();
      }
      if (autoplayer.active()) {
        invariants.enabled = true;
        autoplayer.Tick(world);
      }
      if (autoplayer.finished()) {
        std::printf("tovrik: autoplay level %d seed %u result %s day %d frames %lld\n", autoplayer.level(), seed,
                    autoplayer.result().c_str(), autoplayer.day(), static_cast<long long>(world.time().frames));
        std::fflush(stdout);
        exitCode = autoplayer.result() == "stalled" ? 1 : 0;
        stop = true;
        break;
      }
      if (script) {
        tickedAfterLastStep = true;
        script->Tick(world);
        if (script->finished()) {
          if (!script->error().empty()) std::fprintf(stderr, "tovrik: %s\n", script->error().c_str());
          exitCode = script->exitCode();
          stop = true;
          break;
        }
      }
      if (o.frames && world.time().frames >= *o.frames && !player) {
        stoppedBy = fmt::format("--frames {}", *o.frames);
        stop = true;
        break;
      }
      if (o.seconds && world.time().unscaledTotal + 1e-9 >= *o.seconds && !player) {
        stoppedBy = fmt::format("--seconds {}", *o.seconds);
        stop = true;
        break;
      }

      float dt = player ? player->frames()[replayed].dt : o.fixedDt;
      if (!fixedClock) {
        if (played == 0) {
          const auto now = Clock::now();
          realDt = std::chrono::duration<float>(now - last).count();
          last = now;
        }
        if (!player) dt = realDt;  // a replay keeps to its recorded frame times
      }
      const auto stepStart = Clock::now();
      world.Step(dt);
      frameStats.updateMs += std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
      tickedAfterLastStep = false;
      if (std::string broken = invariants.Check(world); !broken.empty()) {
        std::fprintf(stderr, "tovrik: invariant broken at frame %lld: %s\n",
                     static_cast<long long>(world.time().frames), broken.c_str());
        return 6;
      }
      // A scene without UI takes no input; what it did not take this frame is stale.
      queue.Clear();
      ++played;
      const long long frame = world.time().frames;
      if (recorder) {
        live.dt = dt;
        recorder->Frame(live);
        live = {};
        if (frame % replay::kCheckEvery == 0) recorder->Check(frame, battlecontent::WorldStateHash(world));
      }
      if (player) {
        ++replayed;
        const auto check = player->checks().find(frame);
        if (check != player->checks().end() && check->second != battlecontent::WorldStateHash(world)) {
          std::fprintf(stderr,
                       "tovrik: the replay no longer matches this build: at frame %lld the state differs from the "
                       "recording\n",
                       frame);
          return 5;
        }
        if (replayed >= player->frames().size()) break;
      }
    } while (played < world.time().FramesThisShownFrame());
    if (stop) break;
    if (display) {
      const auto renderStart = Clock::now();
      display->Render(world);
      frameStats.renderMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count();
      const engine::render::RenderStats drawn = display->stats();
      frameStats.drawCalls = drawn.drawCalls;
      frameStats.triangles = drawn.triangles;
    }
    devTools.SetFrameStats(frameStats);
    if (display) {
      devTools.OnFrameDrawn();
      if (fixedClock) display->Throttle();
      if (!fixedClock) {
        display->Present();
        // Keep to the game's target frame rate when vsync does not.
        const double frame = 1.0 / std::max(1, screen.targetFrameRate);
        const double spent = std::chrono::duration<double>(Clock::now() - last).count();
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
      }
    }
  }
  if (player) {
    if (player->tickedAfterLastFrame() && script && !script->finished()) script->Tick(world);
    const std::string hash = battlecontent::WorldStateHash(world);
    PrintStateHash("replay", hash);
    if (hash != player->finalHash()) {
      std::fprintf(stderr,
                   "tovrik: the replay no longer matches this build: it ended in state %s, the recording in %s\n",
                   hash.c_str(), player->finalHash().c_str());
      return 5;
    }
    std::printf("tovrik: the replay ended in the recorded state\n");
    exitCode = 0;
  }
  if (recorder) {
    const std::string hash = battlecontent::WorldStateHash(world);
    PrintStateHash("recorded", hash);
    recorder->Finish(world.time().frames, hash, tickedAfterLastStep);
  }
  if (script && !script->finished() && !stoppedBy.empty() && !player)
    std::fprintf(stderr, "tovrik: %s stopped the game before the script ended; it was at line %d of %s\n",
                 stoppedBy.c_str(), script->currentLine(), std::filesystem::path(o.script).filename().c_str());
  if (!o.screenshot.empty() && exitCode == 0) {
    if (!display) {
      std::fprintf(stderr, "tovrik: --screenshot needs a renderer (not --headless)\n");
      return 2;
    }
    if (std::string err = display->Screenshot(o.screenshot); !err.empty()) {
      std::fprintf(stderr, "tovrik: %s\n", err.c_str());
      return 2;
    }
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Tovrik: defend the egg for ten days."};
  app.add_flag("--headless", o.headless, "No window, no GPU, null audio; fixed steps as fast as possible");
  app.add_flag("--offscreen", o.offscreen, "Render without a window (for screenshots)");
  app.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "Folder for the save file and preferences");
  app.add_option("--assets", o.assets,
                 "Folder of the game's assets (default: $TOVRIK_ASSETS, else assets/ beside the binary, the install "
                 "prefix's, the source tree's)");
  const auto atLeast0 = [](double v) { return v >= 0; };
  app.add_option("--seed", o.seed, "Seed of the random generator")
      ->check(NumberFlag("a whole number from 0 to 4294967295", true,
                         [](double v) { return v >= 0 && v <= 4294967295.0; }));
  app.add_option("--fixed-dt", o.fixedDt, "Seconds per frame in headless and offscreen runs")
      ->check(NumberFlag("a number of seconds above 0 and at most 1", false, [](double v) { return v > 0 && v <= 1; }))
      ->capture_default_str();
  app.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(NumberFlag("a whole number of at least 0", true, atLeast0));
  app.add_option("--seconds", o.seconds, "Stop after this much real (unscaled) time")
      ->check(NumberFlag("a number of seconds of at least 0", false, atLeast0));
  app.add_option("--script", o.script, "Script to run (one command per line)")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
  const auto windowSide =
      NumberFlag("a whole number of pixels from 1 to 16384", true, [](double v) { return v >= 1 && v <= 16384; });
  app.add_option("--width", o.width, "Window width in pixels")->check(windowSide)->capture_default_str();
  app.add_option("--height", o.height, "Window height in pixels")->check(windowSide)->capture_default_str();
  auto* notch = app.add_option("--notch", o.notch, "Simulate a notch of this many pixels on the left edge")
                    ->check(NumberFlag("a number of pixels from 0 to 16384", false,
                                       [](double v) { return v >= 0 && v <= 16384; }));
  app.set_version_flag("--version", "tovrik " + engine::platform::AppVersion(), "Print the version and stop");
  auto* record = app.add_option("--record", o.record, "Record the run (settings and every input) into this file");
  auto* replayFlag = app.add_option("--replay", o.replay, "Play a recorded run back (its settings come from the file)")
                         ->check(CLI::ExistingFile)
                         ->excludes(record);
  for (const char* taken : {"--seed", "--fixed-dt", "--scene", "--data-dir", "--script", "--width", "--height"})
    replayFlag->excludes(app.get_option(taken));
  replayFlag->excludes(notch);
  auto* autoplayFlag =
      app.add_flag("--autoplay", o.autoplay,
                   "Play a run from the title to its end as a player would; headless, print one line and stop");
  app.add_option("--level", o.level, "The level the autoplay plays (a higher one is opened in the save)")
      ->check(NumberFlag("a whole number from 1 to 6", true, [](double v) { return v >= 1 && v <= 6; }))
      ->capture_default_str();
  app.add_option("--max-day", o.maxDay, "The autoplay stops once this day is cleared (0: play the run out)")
      ->check(NumberFlag("a whole number from 0 to 10", true, [](double v) { return v >= 0 && v <= 10; }));
  app.add_flag("--check-invariants", o.checkInvariants,
               "Check the run's invariants after every frame; a broken one stops the game (exit code 6)");
  autoplayFlag->excludes(record)->excludes(replayFlag);
  app.add_flag("--debug", o.debug, "Debug keys act (F2: the debug camera)");
  app.add_flag("--stats", o.stats, "Show the stats overlay from the start (F3 toggles it)");
  std::string ads = "ok";
  app.add_option("--ads", ads, "Local rewarded videos: ok, fail-load or fail-show")
      ->check(CLI::IsMember({"ok", "fail-load", "fail-show"}))
      ->capture_default_str();
  auto* adsFlag = app.get_option("--ads");
  CLI11_PARSE(app, argc, argv);
  // Videos load and play in real time: an autoplay that is to repeat itself runs without them.
  if (o.autoplay && adsFlag->count() == 0) ads = "fail-load";
  using engine::platform::LocalRewardedAdService;
  LocalRewardedAdService::Local().SetFailure(ads == "fail-load"   ? LocalRewardedAdService::Failure::Load
                                             : ads == "fail-show" ? LocalRewardedAdService::Failure::Show
                                                                  : LocalRewardedAdService::Failure::None);
  if (o.headless && o.offscreen) {
    std::fprintf(stderr, "tovrik: --headless and --offscreen exclude each other\n");
    return 2;
  }
  if (o.headless) engine::SetLogThreshold(engine::LogLevel::Warning);
  try {
    if (!o.record.empty() && !o.seed) o.seed = static_cast<unsigned>(std::random_device{}());
    if (o.replay.empty()) return Run(o, nullptr);
    // A replay starts from the data folder the run found, in a folder of its own: the player's own
    // save is never read nor written by it.
    const replay::Player player = replay::Player::Load(o.replay, engine::platform::AppVersion());
    const replay::Settings& rs = player.settings();
    o.seed = rs.seed;
    o.fixedDt = rs.fixedDt;
    o.scene = rs.scene;
    o.width = rs.width;
    o.height = rs.height;
    o.notch = rs.notch;
    o.scriptText = rs.script;
    std::string folder = (std::filesystem::temp_directory_path() / "tovrik-replay-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
      std::fprintf(stderr, "tovrik: cannot make a folder for the replay's data\n");
      return 3;
    }
    struct RemoveFolder {
      std::filesystem::path path;
      ~RemoveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } removeFolder{folder};
    for (const auto& [name, bytes] : rs.dataFiles)
      if (!engine::platform::WriteFileAtomically(removeFolder.path / name, bytes)) {
        std::fprintf(stderr, "tovrik: cannot write the replay's data into %s\n", folder.c_str());
        return 3;
      }
    o.dataDir = folder;
    return Run(o, &player);
  } catch (const replay::ReplayError& e) {
    std::fprintf(stderr, "tovrik: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovrik: %s\n", e.what());
    return 4;
  }
}
