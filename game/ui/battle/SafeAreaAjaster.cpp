/*
 * Sets the anchors of its own rectangle to the safe area as fractions of the screen.
 */
#include "game/ui/battle/SafeAreaAjaster.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeAreaAjaster::Awake() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const auto& screen = engine::platform::Screen::Get();
  if (!rect || screen.width <= 0 || screen.height <= 0) return;
  const engine::Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const engine::Vec2 pos(screen.safeArea.x, screen.safeArea.y);
  const engine::Vec2 extent(screen.safeArea.width, screen.safeArea.height);
  // With a width of 1280 and a safe area starting at 80, the left anchor is 80 / 1280 = 0.0625.
  rect->SetAnchorMin(pos / size);
  rect->SetAnchorMax((pos + extent) / size);
}
