// Input queries for game code: keys held or pressed this frame (lower-case SDL key names:
// "w", "space", "escape", "left"), and the on-screen sticks by name. Reads the current World.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

class Joystick;

class Input {
 public:
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // An enabled stick by its stickName, or nullptr.
  static Joystick* GetJoystick(std::string_view name);
  // Direction of the named stick, 0 when there is none.
  static Vec2 GetStick(std::string_view name);
  // Any pointer (touch or mouse) is down.
  static bool AnyPointerHeld();
  // The fingers on the screen this frame (the left mouse button is one of them).
  static int touchCount();
  // Finger `index` (0 = the one down longest); out of range, a touch that has Ended.
  static Touch GetTouch(int index);
};

}  // namespace engine::ui
