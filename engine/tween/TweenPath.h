// A path through waypoints, straight or a Catmull-Rom curve, sampled by distance travelled so that
// a flight along it keeps an even speed.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
 public:
  // At least one point; `resolution` samples per segment measure the curve's length.
  TweenPath(std::vector<Vec3> points, PathType type, int resolution = 10);

  // Position at a fraction 0..1 of the path's length; the ends are the first and last points.
  Vec3 PointAt(float fraction) const;
  float length() const { return length_; }

 private:
  Vec3 Segment(size_t i, float u) const;  // point at parameter u of segment i (points i to i+1)

  std::vector<Vec3> points_;
  PathType type_;
  struct Sample {
    size_t segment;
    float u;
    float distance;
  };
  std::vector<Sample> samples_;
  float length_ = 0.0f;
};

}  // namespace engine
