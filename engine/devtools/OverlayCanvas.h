// The canvas the developer tools draw on: above every game canvas, taking no touches, kept across
// scene loads, and made only when a tool first shows something. Each tool shows one plate on it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace engine::devtools {

inline constexpr const char* kOverlayCanvasName = "DevToolsCanvas";
inline constexpr int kOverlaySortOrder = 32000;

// The overlay canvas of `world`, made on first use.
GameObject* OverlayCanvas(World& world);

// A dark plate on the overlay canvas holding one label, made the first time it is shown.
class Plate {
 public:
  // `place` puts a new plate on the canvas.
  Plate(World& world, std::string name, float fontSize, std::function<void(ui::RectTransform&, ui::Text&)> place)
      : world_(world), name_(std::move(name)), fontSize_(fontSize), place_(std::move(place)) {}

  void Show(const std::string& text);
  void Hide();
  // Shown and still there.
  bool shown() const;
  // The text on the plate, empty when it is not shown.
  std::string shownText() const;
  // The plate's rectangle, nullptr before it is made.
  ui::RectTransform* rect() const;

 private:
  World& world_;
  std::string name_;
  float fontSize_;
  std::function<void(ui::RectTransform&, ui::Text&)> place_;
  Ref<GameObject> plate_;
  Ref<ui::Text> label_;
};

}  // namespace engine::devtools
