#include "engine/ui/Input.h"

#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
UiSystem* System() { return World::HasCurrent() ? &World::Current().GetOrAddSubsystem<UiSystem>() : nullptr; }
}  // namespace

bool Input::GetKey(std::string_view key) {
  auto* s = System();
  return s && s->KeyHeld(key);
}
bool Input::GetKeyDown(std::string_view key) {
  auto* s = System();
  return s && s->KeyDown(key);
}
bool Input::GetKeyUp(std::string_view key) {
  auto* s = System();
  return s && s->KeyUp(key);
}
Joystick* Input::GetJoystick(std::string_view name) {
  auto* s = System();
  return s ? s->FindJoystick(name) : nullptr;
}
Vec2 Input::GetStick(std::string_view name) {
  Joystick* j = GetJoystick(name);
  return j ? j->Direction() : Vec2(0.0f);
}
bool Input::AnyPointerHeld() {
  auto* s = System();
  return s && s->AnyPointerHeld();
}

int Input::touchCount() {
  auto* s = System();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
  auto* s = System();
  if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return Touch{0, Vec2(0.0f), TouchPhase::Ended};
  return s->Touches()[static_cast<size_t>(index)];
}

}  // namespace engine::ui
