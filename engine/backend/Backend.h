// What a run stands on: a window with its GL context (or none), the pump that turns the
// platform's events into engine input, and the end of each frame. One backend per kind, chosen at
// start, in the manner of the audio devices: a window on the desktop, a hidden surface for pictures
// without a display, nothing at all for headless runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/devtools/ScreenCapture.h"
#include "engine/render/Renderer.h"

namespace engine {
class World;
}

namespace engine::backend {

enum class Kind { Window, Offscreen, Headless };

struct Settings {
  int width = 1280;
  int height = 720;
  // Game controllers are opened as they are plugged in (a replay takes none: its inputs are in it).
  bool gamepads = true;
};

// What one pump of the events brought besides input.
struct Pumped {
  bool quit = false;                          // the player closed the window, or the process was asked to end
  std::vector<bool> lifecycle;                // in order: true went to the background, false came back
  std::optional<std::pair<int, int>> resize;  // the drawable's new size in pixels
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Kind kind() const = 0;
  // Frames are drawn and can be read back; false when headless.
  virtual bool draws() const = 0;
  // Frames step by a fixed time, not by the real time between them.
  virtual bool fixedClock() const = 0;
  // Takes the pending platform events. `live` false passes no input on (a replay's input comes from
  // its recording); game controllers still connect.
  virtual Pumped PumpEvents(bool live) = 0;
  // Called as the app is about to go to the background, while it still runs: on a phone from the
  // system's thread, before the app is frozen (and maybe killed); on the desktop within PumpEvents.
  // The handler saves what must survive; it must not race the frame.
  virtual void SetBackgroundHandler(std::function<void()> handler) = 0;
  virtual void Render(World& world) = 0;
  virtual render::RenderStats stats() const = 0;
  // Ends the frame whose steps began at `frameStart`: shows it and keeps to the target frame rate,
  // or, with nothing to show, keeps the GPU from falling behind.
  virtual void EndFrame(std::chrono::steady_clock::time_point frameStart) = 0;
  // The last frame drawn as a PNG at `path`; the error text, empty on success.
  virtual std::string Screenshot(const std::filesystem::path& path) = 0;
  // The last frame drawn (empty when none was).
  virtual devtools::Frame Grab() = 0;
};

// Why `kind` cannot run on this machine, found before anything starts (a window needs a display);
// empty when nothing is known against it.
std::string CannotRun(Kind kind);

// Starts SDL and the audio device as `kind` needs them and opens its backend; empty with `error`
// set when it cannot. The backend outlives the World it draws and closes SDL at its end.
std::unique_ptr<Backend> Open(Kind kind, const Settings& settings, std::string& error);

}  // namespace engine::backend
