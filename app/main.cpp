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

#include "engine/audio/Audio.h"
#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/DevTools.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace {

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
  bool debug = false;
  bool stats = false;
};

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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen)
      flags |= SDL_WINDOW_HIDDEN;
    else
      flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Tovrik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("cannot create an OpenGL ES 3 context: ") + SDL_GetError();
    SDL_GL_SetSwapInterval(o.offscreen ? 0 : 1);  // may fail on Xvfb; harmless
    renderer_ = engine::render::Renderer::Create();
    return {};
  }
  void DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
  void Render(engine::World& world) {
    int w = 0, h = 0;
    DrawableSize(w, h);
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
};

// Turns SDL events into engine input; false when the player closed the window.
bool PumpEvents(engine::World& world, Display* display) {
  auto& q = engine::platform::InputQueue::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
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
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        world.SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SetApplicationPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SetApplicationPaused(false);
        break;
      default:
        break;
    }
  }
  if (display) {
    int w = 0, h = 0;
    display->DrawableSize(w, h);
    auto& s = engine::platform::Screen::Get();
    if (w != s.width || h != s.height) s.Resize(w, h);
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

int Run(const Options& o) {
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
  struct SdlQuit {
    ~SdlQuit() { SDL_Quit(); }
  } sdlQuit;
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

  engine::World world;
  world.random().InitState(o.seed ? *o.seed : static_cast<unsigned>(std::random_device{}()));
  if (!world.HasScene(o.scene)) {
    std::fprintf(stderr, "tovrik: unknown scene '%s'\n", o.scene.c_str());
    return 2;
  }
  world.LoadScene(o.scene);
  auto& devTools = world.GetOrAddSubsystem<engine::devtools::DevTools>();
  devTools.Configure({o.debug, o.stats});
  if (display) devTools.SetFrameSource([&] { return display->Grab(); });

  std::optional<engine::automation::ScriptRunner> script;
  if (!o.script.empty()) {
    script.emplace(engine::automation::ScriptRunner::FromFile(o.script));
    if (display) script->SetScreenshotHandler([&](const std::filesystem::path& p) { return display->Screenshot(p); });
  }

  const bool fixedClock = o.headless || o.offscreen;
  std::string stoppedBy;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int exitCode = 0;
  for (;;) {
    if (!PumpEvents(world, display.get())) break;
    if (script) {
      script->Tick(world);
      if (script->finished()) {
        if (!script->error().empty()) std::fprintf(stderr, "tovrik: %s\n", script->error().c_str());
        exitCode = script->exitCode();
        break;
      }
    }
    if (o.frames && world.time().frames >= *o.frames) {
      stoppedBy = fmt::format("--frames {}", *o.frames);
      break;
    }
    if (o.seconds && world.time().unscaledTotal + 1e-9 >= *o.seconds) {
      stoppedBy = fmt::format("--seconds {}", *o.seconds);
      break;
    }

    float dt = o.fixedDt;
    if (!fixedClock) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    const auto stepStart = Clock::now();
    world.Step(dt);
    engine::devtools::FrameStats frameStats;
    frameStats.updateMs = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
    // A scene without UI takes no input; what it did not take this frame is stale.
    engine::platform::InputQueue::Get().Clear();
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
  if (script && !script->finished() && !stoppedBy.empty())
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
  app.add_option("--notch", o.notch, "Simulate a notch of this many pixels on the left edge")
      ->check(NumberFlag("a number of pixels from 0 to 16384", false, [](double v) { return v >= 0 && v <= 16384; }));
  app.add_flag("--debug", o.debug, "Debug keys act (F2: the debug camera)");
  app.add_flag("--stats", o.stats, "Show the stats overlay from the start (F3 toggles it)");
  CLI11_PARSE(app, argc, argv);
  if (o.headless && o.offscreen) {
    std::fprintf(stderr, "tovrik: --headless and --offscreen exclude each other\n");
    return 2;
  }
  if (o.headless) engine::SetLogThreshold(engine::LogLevel::Warning);
  try {
    return Run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovrik: %s\n", e.what());
    return 4;
  }
}
