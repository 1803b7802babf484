#include "engine/platform/Input.h"

#include <SDL.h>

#include <string>

namespace engine::platform {

bool IsKeyName(std::string_view key) {
  // One character is the key that types it ("w", "1", "/"); longer names are SDL's ("space").
  if (key.size() == 1) return static_cast<unsigned char>(key[0]) > ' ' && static_cast<unsigned char>(key[0]) < 0x7f;
  const std::string name(key);
  return !name.empty() && SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

InputQueue& InputQueue::Get() {
  static InputQueue q;
  return q;
}

}  // namespace engine::platform
