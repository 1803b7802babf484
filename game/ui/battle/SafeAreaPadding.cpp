#include "game/ui/battle/SafeAreaPadding.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeAreaPadding::Update() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const auto& screen = engine::platform::Screen::Get();
  if (!rect || screen.width <= 0 || screen.height <= 0) return;
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const auto& safe = screen.safeArea;
  rect->SetSizeDelta(engine::Vec2(0.0f));
  // UI rectangles have their origin at the top left, as the screen's safe area does.
  rect->SetAnchorMin(engine::Vec2(safe.x / w, safe.y / h));
  rect->SetAnchorMax(engine::Vec2((safe.x + safe.width) / w, (safe.y + safe.height) / h));
}
