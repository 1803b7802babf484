// What a behaviour learns about a solid contact that began or ended: the other object, its collider
// and rigid body, and where the two touch.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from the other collider towards the receiver
  float separation = 0.0f;
};

struct Collision {
  GameObject* gameObject = nullptr;    // the other object
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the other collider's attached rigid body, if any
  std::vector<ContactPoint> contacts;  // empty when the contact ends
  Vec3 relativeVelocity{0.0f};
};

}  // namespace engine
