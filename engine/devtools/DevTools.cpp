/*
 * Joins the stats overlay, the captures and the debug keys to the World's frame. In the input
 * phase Run counts the frame, acts on keys, reports finished captures and then refreshes both
 * plates. The capture key only sets a flag; OnFrameDrawn reads the frame back once it is drawn and
 * starts the write. The result returns through a later Run, or through WaitAll in FinishCaptures
 * and the destructor.
 */
#include "engine/devtools/DevTools.h"

#include <fmt/format.h>

#include "engine/automation/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/DebugCamera.h"
#include "engine/devtools/DebugKeys.h"
#include "engine/ui/UiSystem.h"

namespace engine::devtools {

ENGINE_DEBUG_KEY(kDebugCameraKey, "debug camera ahead of the hero",
                 [](World& world) { world.GetOrAddSubsystem<DebugCamera>().Toggle(); });

DevTools::DevTools(World& world) : world_(world), stats_(world), notice_(world) {
  // Keys reach the tools through the UI's key state, which a scene without UI would not keep; made
  // here, the UI also reads them before the tools do in every frame.
  world.GetOrAddSubsystem<ui::UiSystem>();
  // The row functions capture `this` and are held by stats_, a member, so they go when the tools
  // do. The figure is empty until the first half-second window ends, which shows as "--".
  stats_.AddRow("FPS", [this] {
    const auto fps = frameRate_.figure();
    return fps ? fmt::format("{:.0f}", *fps) : std::string("--");
  });
  stats_.AddRow("Update", [this] { return fmt::format("{:.2f} ms", frameStats_.updateMs); });
  stats_.AddRow("Render", [this] { return fmt::format("{:.2f} ms", frameStats_.renderMs); });
  stats_.AddRow("Draw calls", [this] { return fmt::format("{}", frameStats_.drawCalls); });
  stats_.AddRow("Triangles", [this] { return fmt::format("{}", frameStats_.triangles); });
}

nlohmann::ordered_json DevTools::StatsJson() const {
  nlohmann::ordered_json out;
  const auto fps = frameRate_.figure();
  // The key is present from the start, as null until there is a figure, so a reader of the dump
  // need not test for it.
  out["fps"] = fps ? nlohmann::ordered_json(*fps) : nlohmann::ordered_json(nullptr);
  out["updateMs"] = frameStats_.updateMs;
  out["renderMs"] = frameStats_.renderMs;
  out["drawCalls"] = frameStats_.drawCalls;
  out["triangles"] = frameStats_.triangles;
  out["shown"] = stats_.shown();
  return out;
}

namespace {
// `dump stats [FILE]`: the overlay's figures, whether it is shown or not.
[[maybe_unused]] const bool kStatsDump = (automation::RegisterDumpProvider("stats",
                                                                           [](World& world) {
                                                                             // GetSubsystem and not GetOrAddSubsystem: a dump
                                                                             // must not add the tools to a run that was started
                                                                             // without them.
                                                                             const auto* tools =
                                                                                 world.GetSubsystem<DevTools>();
                                                                             if (!tools)
                                                                               throw automation::ScriptError(
                                                                                   "no stats: this run has no "
                                                                                   "developer tools");
                                                                             return tools->StatsJson();
                                                                           }),
                                          true);
}  // namespace

DevTools::~DevTools() {
  // Reported to the log alone, so that no plate is made or shown during destruction.
  for (const CaptureResult& r : captures_.WaitAll()) Report(r, false);
}

void DevTools::Configure(const DevToolsOptions& options) {
  options_ = options;
  // Turning the overlay on refreshes it at once, so its plate can be made here, before the first
  // Run.
  stats_.SetShown(options.stats);
  if (!options.debug) return;
  std::string keys;
  for (const DebugKey& k : DebugKeys::Get().all())
    keys += fmt::format("{}{} ({})", keys.empty() ? "" : ", ", k.key, k.description);
  LogInfo("debug run; debug keys: {}", keys.empty() ? "none" : keys);
}

void DevTools::OnFrameDrawn() {
  if (!captureAsked_) return;
  // Cleared first, so one press gives one capture. Run sets the flag only when there is a frame
  // source, which is why the source is called without a test here.
  captureAsked_ = false;
  captures_.Write(frameSource_());
}

void DevTools::FinishCaptures() {
  for (const CaptureResult& r : captures_.WaitAll()) Report(r, true);
}

void DevTools::Run(Phase phase, float) {
  // Right after the UI has read this frame's keys: what the tools change is drawn this frame.
  if (phase != Phase::Input) return;
  frameRate_.Tick(world_.time().unscaledDeltaTime());
  if (const ui::UiSystem* ui = world_.GetSubsystem<ui::UiSystem>()) {
    if (ui->KeyDown(kStatsKey)) stats_.Toggle();
    if (ui->KeyDown(kCaptureKey)) {
      if (frameSource_)
        captureAsked_ = true;
      else
        LogWarning("no screen capture: this run draws nothing");
    }
    if (options_.debug) RunDebugKeys(*ui);
  }
  // Does not wait: a capture still being written stays in flight and is looked at again next
  // frame.
  for (const CaptureResult& r : captures_.TakeFinished()) Report(r, true);
  // After the keys and the reports, so that a toggle or a new notice is already on its plate for
  // this frame's drawing.
  stats_.Refresh();
  notice_.Refresh();
}

void DevTools::RunDebugKeys(const ui::UiSystem& ui) {
  // An action may hang or take off keys: walk a copy.
  const std::vector<DebugKey> keys = DebugKeys::Get().all();
  // Because of the copy, a key taken off by an earlier action still acts in this frame, and one
  // hung by an action first acts in the next.
  for (const DebugKey& k : keys)
    if (ui.KeyDown(k.key)) k.action(world_);
}

void DevTools::Report(const CaptureResult& result, bool onScreen) {
  // The notice gets just the folder and file, such as "screenshots/2026-12-25_10-01-02.png", while
  // the log gets the full path.
  const std::string shown = (result.path.parent_path().filename() / result.path.filename()).string();
  if (result.error.empty()) {
    LogInfo("screenshot saved: {}", result.path.string());
    if (onScreen) notice_.Show("スクリーンショットを保存しました: " + shown);
  } else {
    LogError("screenshot {} not saved: {}", result.path.string(), result.error);
    if (onScreen) notice_.Show("スクリーンショットを保存できませんでした");
  }
}

}  // namespace engine::devtools
