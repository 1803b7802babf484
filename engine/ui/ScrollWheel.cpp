/*
 * Turns queued wheel movements into smooth scrolling. QueueWheel stores a turn, and in the input
 * phase ScrollWheelSystem hit-tests its point, adds the distance to the wheel found there and then
 * moves each list by a share of what is pending. The script command takes the same path by
 * queueing a turn at the centre of an object.
 */
#include "engine/ui/ScrollWheel.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct WheelTurn {
  Vec2 point;
  float notches;
};

// One queue serves the whole process, since QueueWheel is given no world to file a turn under.
std::vector<WheelTurn>& Queue() {
  static std::vector<WheelTurn> q;
  return q;
}

}  // namespace

void QueueWheel(Vec2 screenPoint, float notches) {
  // A NaN added to pending_ would never leave it and would reach ScrollBy in every later step.
  if (std::isfinite(notches)) Queue().push_back({screenPoint, notches});
}

void ScrollWheel::Awake() {
  world().GetOrAddSubsystem<UiSystem>();
  world().GetOrAddSubsystem<ScrollWheelSystem>();
}

void ScrollWheelSystem::Run(Phase phase, float) {
  if (phase != Phase::Input) return;
  UiSystem& ui = world_.GetOrAddSubsystem<UiSystem>();
  // The exchange empties the queue first, so each turn counts once. A turn with no active wheel
  // under it is dropped.
  for (const WheelTurn& turn : std::exchange(Queue(), {})) {
    const UiSystem::Hit hit = ui.HitTest(turn.point);
    ScrollRect* scroll = hit.scroll;
    ScrollWheel* wheel = scroll ? scroll->gameObject().GetComponent<ScrollWheel>() : nullptr;
    if (!wheel || !wheel->isActiveAndEnabled()) continue;
    const auto* view = scroll->gameObject().GetComponent<RectTransform>();
    const float ppu = view && view->rect().size().y > 0 ? view->screenRect().size().y / view->rect().size().y : 1.0f;
    wheel->pending_ += turn.notches * wheel->unitsPerNotch * ppu;
  }
  const float dt = world_.time().unscaledDeltaTime();
  for (ScrollWheel* wheel : world_.FindObjectsOfType<ScrollWheel>()) {
    // A disabled wheel keeps its pending distance and glides on once it is enabled again.
    if (wheel->pending_ == 0.0f || !wheel->enabled()) continue;
    auto* scroll = wheel->gameObject().GetComponent<ScrollRect>();
    if (!scroll) {
      wheel->pending_ = 0.0f;
      continue;
    }
    // Exponential glide: most of the turn within glideSeconds, the last pixel at once.
    const float k = wheel->glideSeconds > 0 ? 1.0f - std::exp(-3.0f * dt / wheel->glideSeconds) : 1.0f;
    // With glideSeconds 0.12 and a frame of 0.04 s, k is 1 - e^-1 = 0.63, so 90 pending pixels
    // move by about 57.
    float step = wheel->pending_ * k;
    if (std::fabs(wheel->pending_) < 1.0f || std::fabs(step) > std::fabs(wheel->pending_)) step = wheel->pending_;
    scroll->ScrollBy(Vec2(0.0f, step));
    // The whole step is taken off even if ScrollBy stopped at the end of the list, so a turn
    // beyond the end is used up and does not delay a turn back.
    wheel->pending_ -= step;
  }
}

namespace {

// `wheel PATH NOTCHES`: turns the wheel over the centre of a visible UI object.
automation::CommandStatus Wheel(automation::CommandContext& c) {
  using automation::ScriptError;
  if (c.args.size() != 2) throw ScriptError("usage: wheel PATH NOTCHES");
  // The first call queues the turn and answers Running; the next one ends the command, so the turn
  // is not queued twice.
  if (c.calls > 0) return automation::CommandStatus::Done;
  // A thousand notches scroll any list from end to end; NaN would leave it where no tap finds it.
  const auto notches = static_cast<float>(automation::ParseNumber(c.args[1], "NOTCHES", -1000.0, 1000.0));
  GameObject* o = automation::ResolveTarget(c.world, c.args[0]);
  if (!o) throw ScriptError(fmt::format("'{}' is missing: no object has that name, tag or path", c.args[0]));
  UiSystem& ui = c.world.GetOrAddSubsystem<UiSystem>();
  // StateOf answers from the last layout, so objects changed since then need a new one.
  ui.Layout();
  const UiSystem::ObjectState st = ui.StateOf(*o);
  if (!st.laidOut || st.screenRect.Empty()) throw ScriptError(fmt::format("'{}' is not visible", o->Path()));
  QueueWheel(st.screenRect.center(), notches);
  return automation::CommandStatus::Running;
}

}  // namespace

ENGINE_SCRIPT_COMMAND("wheel", Wheel);

}  // namespace engine::ui
