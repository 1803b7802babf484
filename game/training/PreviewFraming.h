// Keeps the training grounds' hero at the same place on any shape of screen: the camera slides
// sideways so that the hero stands at a fixed fraction of the screen's half width left of the
// middle, clear of the panels on the right (a 4:3 screen is narrower than a 16:9 one).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PreviewFraming : public engine::Behaviour {
 public:
  engine::Vec3 Target{0.0f, 1.05f, 0.0f};  // the hero's middle
  float Distance = 5.4f;
  float Height = 0.45f;         // of the camera over the target
  float ScreenFraction = 0.6f;  // of the half width, left of the middle

  void LateUpdate() override;
  // How far the camera sits right of the target for a screen of `aspect` (width / height) and a
  // vertical field of view of `fovDegrees`.
  static float SideOffset(float aspect, float fovDegrees, float distance, float fraction);
};
