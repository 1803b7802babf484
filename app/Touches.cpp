/*
 * Resolves a UI path to a point and pushes the press and its later release to the input queue,
 * with pendingUp_ carrying the pointer's id and position between the two calls.
 */
#include "app/Touches.h"

#include "engine/automation/Commands.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

namespace autoplay {

using engine::platform::InputQueue;
using engine::platform::PointerEvent;

std::string Touches::WhyNot(engine::World& world, const std::string& path) {
  try {
    engine::ui::TouchPointOf(world, path);
    return {};
  } catch (const engine::automation::ScriptError& e) {
    return e.what();
  }
}

bool Touches::Tap(engine::World& world, const std::string& path, double now, double spacing) {
  if (pendingUp_ || now < nextTapTime_) return false;
  engine::Vec2 at;
  try {
    at = engine::ui::TouchPointOf(world, path);
  } catch (const engine::automation::ScriptError&) {
    // Nothing has changed yet, so the caller may retry on the next frame.
    return false;
  }
  const int64_t id = NewPointer();
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, id, at});
  pendingUp_ = std::make_pair(id, at);
  // Counted from press to press, whatever the path: a tap at 2.0 with spacing 0.25 bars the next
  // until 2.25.
  nextTapTime_ = now + spacing;
  return true;
}

void Touches::LiftPending() {
  if (!pendingUp_) return;
  // Uses the remembered point, so the lift works even if the object has since moved or gone.
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, pendingUp_->first, pendingUp_->second});
  pendingUp_.reset();
}

}  // namespace autoplay
