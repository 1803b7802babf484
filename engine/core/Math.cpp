#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vec3 QuatToEuler(Quat q) {
  // R = Ry * Rx * Rz. Row 2 of R's matrix gives x directly: m[1][2] = -sin(x) in glm's column-major.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column-major: m[col][row]. For R = Ry Rx Rz: R(1,2) = -sin x, R(0,2) = cos x sin y,
  // R(2,2) = cos x cos y, R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) > 0.99999f) {
    x = std::copysign(glm::half_pi<float>(), sx);
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  } else {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return IdentityQuat();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
