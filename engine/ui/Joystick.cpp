/*
 * Reduces several sources to one direction of length at most 1. The stick registers with the
 * UiSystem while enabled, and Direction reads the state kept here.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
Vec2 ClampUnit(Vec2 d) {
  const float len = glm::length(d);
  return len > 1.0f ? d / len : d;
}
}  // namespace

void Joystick::UseMoveKeys() {
  upKeys = {"w"};
  downKeys = {"s"};
  leftKeys = {"a"};
  rightKeys = {"d"};
}

void Joystick::UseCameraKeys() {
  upKeys = {"up"};
  downKeys = {"down"};
  leftKeys = {"left"};
  rightKeys = {"right"};
  rightMouseDrag = true;
}

Vec2 Joystick::Direction() const {
  if (!isActiveAndEnabled()) return Vec2(0.0f);
  // The first source present wins: override, then finger, then keys plus controller. W with a full
  // upward pad sums to 2 and is clamped to 1.
  if (override_) return ClampUnit(*override_);
  if (pointer_) {
    // With a radius of 90, a knob 45 pixels to the right gives (0.5, 0). The lower bound of 1
    // prevents division by zero.
    const Vec2 d = knob_ - center_;
    // Screen y grows downwards; a stick pushed up points up.
    return ClampUnit(Vec2(d.x, -d.y) / std::max(screenRadius_, 1.0f));
  }
  return ClampUnit(keyDirection_ + padDirection);
}

void Joystick::SetOverride(Vec2 direction) { override_ = direction; }

void Joystick::OnEnable() { world().GetOrAddSubsystem<UiSystem>().Add(this); }

void Joystick::OnDisable() {
  pointer_.reset();
  world().GetOrAddSubsystem<UiSystem>().Remove(this);
}

void Joystick::DumpFields(nlohmann::ordered_json& out) const {
  const Vec2 d = Direction();
  out["stickName"] = stickName;
  out["direction"] = {d.x, d.y};
  out["held"] = held();
}

}  // namespace engine::ui
