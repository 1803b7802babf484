/*
 * Forwards each query to the world's UiSystem and keeps no input state of its own, so an Input can
 * be created for a single call.
 */
#include "engine/ui/Input.h"

#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Creates the UiSystem if the world has none, so the reference is always bound.
Input::Input(World& world) : system_(world.GetOrAddSubsystem<UiSystem>()) {}

bool Input::GetKey(std::string_view key) const { return system_.KeyHeld(key); }
bool Input::GetKeyDown(std::string_view key) const { return system_.KeyDown(key); }
bool Input::GetKeyUp(std::string_view key) const { return system_.KeyUp(key); }
Joystick* Input::GetJoystick(std::string_view name) const { return system_.FindJoystick(name); }
Vec2 Input::GetStick(std::string_view name) const {
  Joystick* j = GetJoystick(name);
  return j ? j->Direction() : Vec2(0.0f);
}
bool Input::AnyPointerHeld() const { return system_.AnyPointerHeld(); }

int Input::touchCount() const { return static_cast<int>(system_.Touches().size()); }
Touch Input::GetTouch(int index) const {
  const auto& touches = system_.Touches();
  // Negative indices are rejected before the cast to size_t; with two touches, index 2 also gets
  // the Ended touch.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{0, Vec2(0.0f), TouchPhase::Ended};
  return touches[static_cast<size_t>(index)];
}

}  // namespace engine::ui
