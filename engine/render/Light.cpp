/*
 * Finds the light a world uses and derives its direction and ground ambient colour. Lights join
 * the world's render registry when enabled and leave it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Vec3 Light::groundAmbient() const {
  // With the defaults, (0.40, 0.44, 0.52) x 0.7 gives (0.28, 0.308, 0.364).
  if (groundColor.x < 0 || groundColor.y < 0 || groundColor.z < 0) return ambientColor * 0.7f;
  return groundColor;
}

Light* Light::main(World& world) {
  // Only looks the registry up, so asking for a light does not create one.
  auto* reg = world.GetSubsystem<RenderRegistry>();
  if (!reg) return nullptr;
  for (Light* l : reg->lights)
    if (l->IsAlive() && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().lights, this); }

}  // namespace engine::render
