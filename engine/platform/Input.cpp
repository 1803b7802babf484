#include "engine/platform/Input.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace engine::platform {

std::string KeyName(std::string_view key) {
  // One character is the key that types it ("w", "1", "/"); longer names are SDL's ("space").
  if (key.size() == 1) {
    const auto c = static_cast<unsigned char>(key[0]);
    if (c <= ' ' || c >= 0x7f) return {};
    return std::string(1, static_cast<char>(std::tolower(c)));
  }
  const std::string name(key);
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) return {};
  // As the runner names a key it reads: SDL's name in lower case.
  std::string canonical = SDL_GetKeyName(code);
  for (char& c : canonical) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return canonical;
}

InputQueue& InputQueue::Get() {
  static InputQueue q;
  return q;
}

}  // namespace engine::platform
