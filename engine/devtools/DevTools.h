// The developer tools of a running game: the stats overlay (F3, or on from the start), screen
// captures (F12) and, in debug runs only, the debug keys (F2: the debug camera). None of them
// makes anything in the World until it is used. The runner adds them to its World, says where
// frames come from, and calls OnFrameDrawn after drawing each frame.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Subsystem.h"
#include "engine/devtools/FrameRate.h"
#include "engine/devtools/Notice.h"
#include "engine/devtools/ScreenCapture.h"
#include "engine/devtools/StatsOverlay.h"

namespace engine {
class World;
}

namespace engine::ui {
class UiSystem;
}

namespace engine::devtools {

inline constexpr const char* kStatsKey = "f3";
inline constexpr const char* kCaptureKey = "f12";
inline constexpr const char* kDebugCameraKey = "f2";

struct DevToolsOptions {
  bool debug = false;  // debug keys act
  bool stats = false;  // the stats overlay shows from the start
};

// What the runner measured of the last frame: the World's step and the drawing (CPU side), and
// what the renderer drew.
struct FrameStats {
  double updateMs = 0.0;
  double renderMs = 0.0;
  int drawCalls = 0;
  int triangles = 0;
};

class DevTools : public Subsystem {
 public:
  explicit DevTools(World& world);
  // Logs the captures still being written once they are on disk.
  ~DevTools() override;

  void Configure(const DevToolsOptions& options);
  const DevToolsOptions& options() const { return options_; }
  // Without a source (no renderer) a capture only says that it cannot be made.
  void SetFrameSource(FrameSource source) { frameSource_ = std::move(source); }
  // The runner has drawn the frame: a capture asked for during it reads the frame now.
  void OnFrameDrawn();

  StatsOverlay& stats() { return stats_; }
  // The runner hands over each frame's figures after drawing it; a run that draws nothing reports
  // only the update.
  void SetFrameStats(const FrameStats& stats) { frameStats_ = stats; }
  const FrameStats& frameStats() const { return frameStats_; }
  // The overlay's figures as JSON (the script command `dump stats`).
  nlohmann::ordered_json StatsJson() const;
  const FrameRateCounter& frameRate() const { return frameRate_; }
  const Notice& notice() const { return notice_; }
  // Waits for the captures in flight and reports them, as at the end of a frame.
  void FinishCaptures();

  void Run(Phase phase, float dt) override;

 private:
  void Report(const CaptureResult& result, bool onScreen);
  void RunDebugKeys(const ui::UiSystem& ui);

  World& world_;
  DevToolsOptions options_;
  FrameRateCounter frameRate_;
  FrameStats frameStats_;
  StatsOverlay stats_;
  Notice notice_;
  ScreenCapture captures_;
  FrameSource frameSource_;
  bool captureAsked_ = false;
};

}  // namespace engine::devtools
