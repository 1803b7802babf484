/*
 * Converts between world points and screen pixels through the view and projection matrices, and
 * picks a world's main camera. Cameras join the world's render registry when enabled and leave it
 * when disabled, and main searches that list. The overloads without a size use the platform
 * screen's.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Only position and rotation enter the pose, so no scale can distort the view.
  const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Left-handed view space to GL clip space: the camera looks along +z, depth maps to [-1, 1].
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
  // Maps pixels to -1..1 and flips y, since pixel rows count downwards: on 1280 x 720, (640, 360)
  // gives (0, 0) and (0, 0) gives (-1, 1).
  const Vec2 ndc(screenPoint.x / screenSize.x * 2.0f - 1.0f, 1.0f - screenPoint.y / screenSize.y * 2.0f);
  const Mat4 inv = glm::inverse(viewProjection(screenSize));
  Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
  // Dividing by w undoes the perspective. The ray starts on the near plane, not at the camera's
  // position.
  const Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
  return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * view;
  // clip.w equals the depth ahead of the camera, so it is zero in the camera's own plane. Behind
  // the camera it is negative and x and y come out mirrored; check the returned z before using
  // them.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  return Vec3((ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y, view.z);
}

static Vec2 PlatformScreenSize() {
  const auto& s = platform::Screen::Get();
  // At least one pixel each way keeps the divisions by the size finite.
  return Vec2(static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1)));
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const { return ScreenPointToRay(screenPoint, PlatformScreenSize()); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, PlatformScreenSize()); }

Camera* Camera::main(World& world) {
  auto* reg = world.GetSubsystem<RenderRegistry>();
  if (!reg) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : reg->cameras) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Remembered only as a fallback; a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().cameras, this); }
void Camera::OnDisable() { RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().cameras, this); }

void Camera::DumpFields(nlohmann::ordered_json& out) const {
  out["fieldOfView"] = fieldOfView;
  out["depth"] = depth;
}

}  // namespace engine::render
