/*
 * Writes the safe area into the RectTransform's anchors and remembers what it applied, so that
 * LateUpdate redoes it only after a difference.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeAreaFitter::Apply() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const auto& s = platform::Screen::Get();
  // Returning early leaves the remembered values alone, so LateUpdate keeps retrying while they
  // differ.
  if (!rt || s.width <= 0 || s.height <= 0) return;
  const Vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
  const platform::Rect& a = s.safeArea;
  // An inset of 120 on a width of 2400 gives anchor 0.05.
  rt->SetAnchorMin(Vec2(a.x, a.y) / size);
  rt->SetAnchorMax(Vec2(a.x + a.width, a.y + a.height) / size);
  rt->SetOffsets(Vec2(0.0f), Vec2(0.0f));
  applied_ = a;
  w_ = s.width;
  h_ = s.height;
}

void SafeAreaFitter::LateUpdate() {
  const auto& s = platform::Screen::Get();
  const platform::Rect& a = s.safeArea;
  if (s.width != w_ || s.height != h_ || a.x != applied_.x || a.y != applied_.y || a.width != applied_.width ||
      a.height != applied_.height)
    Apply();
}

}  // namespace engine::ui
