// A ribbon left behind a moving object: a point is added whenever the object has moved
// `minVertexDistance`, and each point fades out and disappears `time` seconds (game time) later.
#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class TrailRenderer : public Behaviour {
 public:
  float time = 0.5f;        // lifetime of a point, seconds
  float startWidth = 0.3f;  // at the object
  float endWidth = 0.0f;    // at the oldest point
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;  // false stops adding points; the existing ones still fade away

  struct Point {
    Vec3 position;
    double time = 0.0;  // game time it was added
  };
  // Oldest first.
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  // Drops expired points and adds the object's position if it moved; runs every LateUpdate.
  void Sample();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Sample(); }

 private:
  std::deque<Point> points_;
};

}  // namespace engine::render
