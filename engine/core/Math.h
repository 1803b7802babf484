// Vector and rotation types of the engine, and the world's conventions: metres, y up, +z forward,
// +x right; Euler angles in degrees applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// A half-line in world space (cameras make them from screen points; physics casts them).
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Rotation from Euler angles in degrees: z first, then x, then y.
inline Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of EulerToQuat.
Vec3 QuatToEuler(Quat q);

// Rotation that turns +z towards `forward` keeping `up` as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine
