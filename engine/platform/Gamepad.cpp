/*
 * Turns SDL's controller events into PadEvents on the input queue, and can plug in a software
 * controller that takes the same road. HandleGamepadEvent owns the handles of the open
 * controllers, kept in one map until removal or CloseGamepads. VirtualGamepad holds a separate
 * joystick handle through which it sets buttons and axes; these reach the queue only once SDL's
 * events are pumped and handled.
 */
#include "engine/platform/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine::platform {

namespace {

// Keyed by instance id, which stays with a device while it is plugged in; device indices shift as
// others come and go.
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
  static std::map<SDL_JoystickID, SDL_GameController*> open;
  return open;
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

bool HandleGamepadEvent(const SDL_Event& e) {
  auto& q = InputQueue::Get();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index in this event but an instance id in the removed event below.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        LogWarning(LogCategory::Input, "cannot open game controller {}: {}", e.cdevice.which, SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // SDL counts the opens of a device, so the close below undoes just this one and the handle
      // in the map stays valid.
      if (Open().count(id)) {
        SDL_GameControllerClose(c);  // one open per device: SDL reports it again after a reset
        return true;
      }
      Open()[id] = c;
      const char* name = SDL_GameControllerName(c);
      LogInfo(LogCategory::Input, "game controller connected: {}", name ? name : "(no name)");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = Open().find(e.cdevice.which);
      if (it == Open().end()) return true;
      SDL_GameControllerClose(it->second);
      Open().erase(it);
      LogInfo(LogCategory::Input, "game controller disconnected");
      // A PadEvent does not say which controller it came from; the input of all open ones runs
      // together.
      q.Push(PadEvent{PadEvent::Type::Removed, 0, 0.0f});
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Buttons past the last PadButton are taken but not queued. The number is passed on
      // unchanged, so PadButton has to keep SDL's numbering, as PadAxis does for the axes below.
      if (e.cbutton.button > static_cast<Uint8>(PadButton::Right)) return true;
      q.Push(PadEvent{e.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Type::ButtonDown : PadEvent::Type::ButtonUp,
                      e.cbutton.button, 0.0f});
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis > static_cast<Uint8>(PadAxis::RightTrigger)) return true;
      q.Push(PadEvent{PadEvent::Type::Axis, e.caxis.axis, AxisValue(e.caxis.value)});
      return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

int OpenGamepadCount() { return static_cast<int>(Open().size()); }

void CloseGamepads() {
  for (auto& [id, c] : Open()) SDL_GameControllerClose(c);
  Open().clear();
}

}  // namespace engine::platform

namespace engine::platform {

namespace {
// Returns a reference to the pointer, so that Plug and Unplug can assign through it; null means
// not plugged in.
SDL_Joystick*& Virtual() {
  static SDL_Joystick* joystick = nullptr;
  return joystick;
}
}  // namespace

void PumpGamepadEvents() {
  SDL_PumpEvents();
  SDL_Event e;
  // Only this range of event types is removed, so window, key and other events stay queued for
  // their own reader.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0)
    HandleGamepadEvent(e);
}

// Empty text means success, also when the controller is already plugged in.
std::string VirtualGamepad::Plug() {
  if (Virtual()) return {};
  // No window has the focus in offscreen and headless runs: let the controller through anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return std::string("cannot start game controller support: ") + SDL_GetError();
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One bit for each button, and below for each axis: with 6 axes, (1 << 6) - 1 is 63, six bits
  // set.
  d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  d.name = "Tovrik virtual controller";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  if (index < 0) return std::string("cannot plug a virtual controller in: ") + SDL_GetError();
  Virtual() = SDL_JoystickOpen(index);
  if (!Virtual()) {
    // Detached again so that a failed call leaves no stray device behind and Plug can be retried.
    SDL_JoystickDetachVirtual(index);
    return std::string("cannot open the virtual controller: ") + SDL_GetError();
  }
  return {};
}

void VirtualGamepad::Unplug() {
  if (!Virtual()) return;
  // Read before the close, which ends the handle's use.
  const SDL_JoystickID id = SDL_JoystickInstanceID(Virtual());
  SDL_JoystickClose(Virtual());
  Virtual() = nullptr;
  // Detaching needs the device's current index, which may have moved since Plug, so it is looked
  // up by id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

bool VirtualGamepad::plugged() { return Virtual() != nullptr; }

bool VirtualGamepad::SetButton(const std::string& name, bool down) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  // An unplugged controller gives false as well, not just an unknown name.
  if (b == SDL_CONTROLLER_BUTTON_INVALID || !Virtual()) return false;
  return SDL_JoystickSetVirtualButton(Virtual(), b, down ? 1 : 0) == 0;
}

bool VirtualGamepad::SetAxis(const std::string& name, float value) {
  const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID || !Virtual()) return false;
  // The clamp keeps the cast within Sint16. 0.5 becomes 16383, its fraction dropped, and -1
  // becomes -32767.
  const auto raw = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  return SDL_JoystickSetVirtualAxis(Virtual(), a, raw) == 0;
}

}  // namespace engine::platform
