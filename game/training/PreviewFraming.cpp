/*
 * Places the camera each frame from the current screen shape, so a resized window is followed at
 * once.
 */
#include "game/training/PreviewFraming.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

// At distance 5.4, 60 degrees and fraction 0.6, a 16:9 screen gives about 3.33 and a 4:3 one about
// 2.49.
float PreviewFraming::SideOffset(float aspect, float fovDegrees, float distance, float fraction) {
  const float halfWidth = distance * std::tan(glm::radians(fovDegrees) * 0.5f) * aspect;
  return fraction * halfWidth;
}

void PreviewFraming::LateUpdate() {
  const auto& screen = engine::platform::Screen::Get();
  // Avoids dividing by a zero height.
  if (screen.height <= 0) return;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const auto* camera = gameObject().GetComponent<engine::render::Camera>();
  const float fov = camera ? camera->fieldOfView : 60.0f;
  const float side = SideOffset(aspect, fov, Distance, ScreenFraction);
  const engine::Vec3 look = Target + engine::Vec3(side, 0.0f, 0.0f);
  transform().SetPosition(look + engine::Vec3(0.0f, Height, -Distance));
  // Aims at the shifted point, not at Target, which keeps the hero left of the middle.
  transform().LookAt(look);
}
