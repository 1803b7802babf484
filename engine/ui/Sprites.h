// The pictures the UI shows, by stable id: PNG files under assets/ or RGBA made in code.
// The renderer reads them through FindSprite (engine/ui/UiSystem.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine::ui {

class Sprites {
 public:
  // Loads the picture asset "icons/sword0.png" (relative to the asset root) once; the same path
  // gives the same id. 0 if it cannot be read.
  static int Load(std::string_view path);
  // Registers (or replaces, keeping the id and raising the version) a picture under a name.
  static int Register(std::string_view name, int width, int height, std::vector<uint8_t> rgba);
  // Id of a loaded or registered picture by its path or name, 0 if none.
  static int Find(std::string_view nameOrPath);
  static const SpriteImage* Get(int id);
};

}  // namespace engine::ui
