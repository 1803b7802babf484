#include "engine/platform/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine::platform {

namespace {

std::map<SDL_JoystickID, SDL_GameController*>& Open() {
  static std::map<SDL_JoystickID, SDL_GameController*> open;
  return open;
}

float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

bool HandleGamepadEvent(const SDL_Event& e) {
  auto& q = InputQueue::Get();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        LogWarning("cannot open game controller {}: {}", e.cdevice.which, SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (Open().count(id)) {
        SDL_GameControllerClose(c);  // one open per device: SDL reports it again after a reset
        return true;
      }
      Open()[id] = c;
      const char* name = SDL_GameControllerName(c);
      LogInfo("game controller connected: {}", name ? name : "(no name)");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = Open().find(e.cdevice.which);
      if (it == Open().end()) return true;
      SDL_GameControllerClose(it->second);
      Open().erase(it);
      LogInfo("game controller disconnected");
      q.Push(PadEvent{PadEvent::Type::Removed, 0, 0.0f});
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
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
