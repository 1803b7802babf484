/*
 * Adds a small turn each frame; multiplying it on the left keeps the axis the world's.
 */
#include "game/ui/battle/EndlessRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

void EndlessRotate::Update() {
  const float angle = glm::radians(rotateY * world().time().deltaTime());
  engine::Transform& t = transform();
  t.SetRotation(glm::angleAxis(angle, engine::Vec3(0, 1, 0)) * t.rotation());
}
