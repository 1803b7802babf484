// The canvas the developer tools draw on: above every game canvas, taking no touches, kept across
// scene loads, and made only when a tool first shows something.
#pragma once

#include <string>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Text;
}

namespace engine::devtools {

inline constexpr const char* kOverlayCanvasName = "DevToolsCanvas";
inline constexpr int kOverlaySortOrder = 32000;

// The overlay canvas of `world`, made on first use.
GameObject* OverlayCanvas(World& world);

// A dark plate under the overlay canvas holding one label; the caller places and sizes the plate.
struct Plate {
  GameObject* plate = nullptr;
  ui::Text* label = nullptr;
};
Plate CreatePlate(World& world, std::string name, float fontSize);

}  // namespace engine::devtools
