// The scene's directional light: colour and intensity, the ambient colour that fills the shadows,
// and a shadow map cast along the light's forward direction. Turn its object to point the light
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
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0 = no darkening, 1 = only ambient light in shadow
  float shadowDistance = 30.0f;  // half size of the shadowed square around the camera's view
  int shadowResolution = 1024;

  // The direction the light travels (its transform's forward).
  Vec3 direction() const;
  // The first enabled light, or nullptr.
  static Light* main(World& world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
