// The autoplay's hands: touches on UI objects, the finger held on the shield button and the two
// sticks, driven through the same paths as the script commands `tap`, `press` and `stick`.
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AutoplayParts.h"
#include "engine/automation/Commands.h"
#include "engine/platform/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace autoplay {

using namespace detail;
using engine::platform::InputQueue;
using engine::platform::PointerEvent;

bool Autoplayer::TryTap(engine::World& world, const std::string& path) {
  return touches_.Tap(world, path, now_, kTapSpacing);
}

// A finger held on the shield button, as `press ShieldBtn` ... `release ShieldBtn` do.
void Autoplayer::HoldShield(engine::World& world, bool hold) {
  if (hold == shield_.has_value()) return;
  if (!hold) {
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, shield_->first, shield_->second});
    shield_.reset();
    return;
  }
  try {
    const Vec2 at = engine::ui::TouchPointOf(world, "ShieldBtn");
    shield_ = std::make_pair(touches_.NewPointer(), at);
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, shield_->first, at});
  } catch (const engine::automation::ScriptError&) {
  }
}

// The sticks' overrides, as `stick move|camera X Y SECONDS` holds them.
void Autoplayer::SetSticks(engine::World& world, Vec2 move, float turn) {
  auto& ui = world.GetOrAddSubsystem<engine::ui::UiSystem>();
  if (engine::ui::Joystick* j = ui.FindJoystick("move")) {
    if (move == Vec2(0.0f))
      j->ClearOverride();
    else
      j->SetOverride(move);
  }
  if (engine::ui::Joystick* j = ui.FindJoystick("camera")) {
    if (turn == 0.0f)
      j->ClearOverride();
    else
      j->SetOverride({turn, 0.0f});
  }
  moving_ = move != Vec2(0.0f);
}

// The camera stick's push that turns the hero (who looks where the camera looks) towards `at`.
float Autoplayer::TurnTowards(GameObject& hero, Vec3 at) const {
  const Vec3 fwd = Flat(hero.transform().rotation() * engine::kForward);
  const Vec3 dir = Flat(at - hero.transform().position());
  if (glm::length(fwd) < 1e-4f || glm::length(dir) < 1e-3f) return 0.0f;
  const Vec3 f = glm::normalize(fwd), d = glm::normalize(dir);
  const float degrees = glm::degrees(std::atan2(f.z * d.x - f.x * d.z, glm::dot(f, d)));
  if (std::abs(degrees) < 2.0f) return 0.0f;
  return std::clamp(degrees / 20.0f, -1.0f, 1.0f);
}

float Autoplayer::FacingError(GameObject& hero, Vec3 at) const {
  const Vec3 fwd = Flat(hero.transform().rotation() * engine::kForward);
  const Vec3 dir = Flat(at - hero.transform().position());
  if (glm::length(fwd) < 1e-4f || glm::length(dir) < 1e-3f) return 0.0f;
  const Vec3 f = glm::normalize(fwd), d = glm::normalize(dir);
  return std::abs(glm::degrees(std::atan2(f.z * d.x - f.x * d.z, glm::dot(f, d))));
}

bool Autoplayer::GoTo(engine::World& world, GameObject& hero, Vec3 target, float reach, Vec3 face) {
  const Vec3 d = Flat(target - hero.transform().position());
  const float turn = TurnTowards(hero, face);
  if (glm::length(d) <= reach) {
    SetSticks(world, Vec2(0.0f), turn);
    return true;
  }
  const Vec3 local = glm::inverse(hero.transform().rotation()) * d;
  Vec2 stick(local.x, local.z);
  const float len = glm::length(stick);
  stick = len > 1e-4f ? stick / len : Vec2(0.0f, 1.0f);
  SetSticks(world, stick, turn);
  return false;
}

}  // namespace autoplay
