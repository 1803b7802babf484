/*
 * Derives the outline from the text's current colour every frame, so a changed colour gets a
 * matching rim.
 */
#include "game/ui/battle/FloatingNumberRim.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

engine::Vec4 FloatingNumberRim::RimFor(engine::Vec4 c) {
  const engine::Vec3 rgb = glm::clamp(engine::Vec3(c), engine::Vec3(0.0f), engine::Vec3(1.0f));
  const float luminance = 0.3f * rgb.r + 0.59f * rgb.g + 0.11f * rgb.b;
  // Pure green weighs 0.59 and gets the dark rim, pure red 0.3 the light one.
  return luminance < 0.45f ? kLightRim : kDarkRim;
}

void FloatingNumberRim::LateUpdate() {
  if (auto* t = gameObject().GetComponent<engine::render::TextMesh>()) t->outlineColor = RimFor(t->color);
}
