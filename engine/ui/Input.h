// Input queries for game code over one World: keys held or pressed this frame (lower-case SDL key
// names: "w", "space", "escape", "left"), and the on-screen sticks by name. A behaviour asks its
// own World: `engine::ui::Input(world()).GetKey("w")`.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class World;
}

namespace engine::ui {

class Joystick;

class Input {
 public:
  explicit Input(World& world);

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  // An enabled stick by its stickName, or nullptr.
  Joystick* GetJoystick(std::string_view name) const;
  // Direction of the named stick, 0 when there is none.
  Vec2 GetStick(std::string_view name) const;
  // Any pointer (touch or mouse) is down.
  bool AnyPointerHeld() const;
  // The fingers on the screen this frame (the left mouse button is one of them).
  int touchCount() const;
  // Finger `index` (0 = the one down longest); out of range, a touch that has Ended.
  Touch GetTouch(int index) const;

 private:
  UiSystem& system_;
};

}  // namespace engine::ui
