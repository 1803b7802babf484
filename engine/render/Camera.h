// A perspective camera that follows its object's transform. The renderer draws every enabled
// camera in order of `depth` (lowest first); screen points are pixels with the origin top left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::render {

enum class ClearFlags { Color, DepthOnly, Nothing };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 500.0f;
  Vec4 backgroundColor{0.62f, 0.80f, 0.95f, 1.0f};
  ClearFlags clearFlags = ClearFlags::Color;
  int depth = 0;
  // Distance fog towards the background colour; fogEnd <= fogStart turns it off.
  float fogStart = 50.0f;
  float fogEnd = 150.0f;

  // World to view space: view space keeps the world's left-handed axes (+z ahead of the camera).
  Mat4 viewMatrix() const;
  // View space to OpenGL clip space.
  Mat4 projectionMatrix(float aspect) const;
  Mat4 viewProjection(Vec2 screenSize) const { return projectionMatrix(screenSize.x / screenSize.y) * viewMatrix(); }

  // A ray from the camera through a screen pixel of a screen of `screenSize` pixels.
  Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
  // Pixel position (origin top left) of a world point; z is its distance ahead of the camera
  // (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  // The same for the platform screen's current size.
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* main(World& world);

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};

}  // namespace engine::render
