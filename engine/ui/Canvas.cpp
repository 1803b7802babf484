/*
 * Ties each canvas to its world's UiSystem for as long as it is enabled, and turns a screen size
 * into the scale factor of a canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const {
  // Starts at the parent so the canvas never finds itself; a switched-off canvas above still
  // counts.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>()->Stretch();
}

void Canvas::OnEnable() { world().GetOrAddSubsystem<UiSystem>().Add(this); }
void Canvas::OnDisable() { world().GetOrAddSubsystem<UiSystem>().Remove(this); }

// Fingers on the screen when the app leaves it never report lifting.
void Canvas::OnApplicationPause(bool paused) {
  if (paused) world().GetOrAddSubsystem<UiSystem>().CancelAll();
}

void Canvas::DumpFields(nlohmann::ordered_json& out) const {
  out["enabled"] = enabled();
  out["sortOrder"] = sortOrder_;
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  // Keeps zero or negative sizes out of the divisions and logarithms below.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // A 1024x768 screen against 1280x720 gives min(0.8, 1.07) = 0.8, so the width decides.
  if (fitInside_) return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
  const float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  const float lw = std::log2(screen.x / referenceResolution_.x);
  const float lh = std::log2(screen.y / referenceResolution_.y);
  // For 2560x720 at m = 0.5, lw = 1 and lh = 0 give 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void CanvasGroup::DumpFields(nlohmann::ordered_json& out) const {
  // The group's own alpha, not multiplied by groups above.
  out["alpha"] = alpha_;
  out["interactable"] = interactable_;
  out["blocksRaycasts"] = blocksRaycasts_;
}

}  // namespace engine::ui
