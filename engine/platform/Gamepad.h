// Game controllers through SDL's game controller API, plugged in and out while the game runs:
// their buttons and sticks become PadEvents on the input queue (engine/ui turns them into play).
#pragma once

#include <string>

union SDL_Event;

namespace engine::platform {

// Opens a controller that was plugged in, closes one that was pulled out, and queues the buttons
// and sticks of open ones. True when the event was a controller's (and so is taken).
bool HandleGamepadEvent(const SDL_Event& event);
// Controllers open now.
int OpenGamepadCount();
// Closes every open controller (before SDL stops).
void CloseGamepads();

}  // namespace engine::platform

namespace engine::platform {

// Reads SDL's pending controller events (for callers without the runner's event loop: tests).
void PumpGamepadEvents();

// A controller made in software through SDL's virtual joystick, for scripts and tests: it is
// plugged in on first use and reaches the game through the same events as a real one.
class VirtualGamepad {
 public:
  // Plugs it in (starting SDL's controller support if need be); an error text on failure.
  static std::string Plug();
  static void Unplug();
  static bool plugged();
  // By SDL's button names ("a", "b", "start", "dpleft", "rightshoulder"...); false if unknown.
  static bool SetButton(const std::string& name, bool down);
  // "leftx", "lefty", "rightx", "righty" at -1 to 1 (y down, as SDL gives it); false if unknown.
  static bool SetAxis(const std::string& name, float value);
};

}  // namespace engine::platform
