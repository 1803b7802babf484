// The scene's directional light: colour and intensity, the ambient light that fills the shadows
// (a hemisphere: `ambientColor` from the sky on faces turned up, `groundColor` on faces turned
// down, blended between), and a shadow map cast along the light's forward direction. Turn its object to point the light
// down (Euler angles such as (50, -30, 0)); unrotated it shines level along +z.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::render {

class Light : public Behaviour {
 public:
  Vec3 color{1.0f, 0.95f, 0.85f};
  float intensity = 0.75f;
  Vec3 ambientColor{0.40f, 0.44f, 0.52f};
  // Ambient light from below; any negative component means 0.7 x ambientColor.
  Vec3 groundColor{-1.0f};
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0 = no darkening, 1 = only ambient light in shadow
  float shadowDistance = 30.0f;  // half size of the shadowed square around the camera's view
  int shadowResolution = 1024;

  // The direction the light travels (its transform's forward).
  Vec3 direction() const;
  // The ambient light reaching faces turned straight down.
  Vec3 groundAmbient() const;
  // The first enabled light, or nullptr.
  static Light* main(World& world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
