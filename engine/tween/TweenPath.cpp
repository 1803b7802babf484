/*
 * Turns waypoints into a curve that can be read by distance travelled rather than by curve
 * parameter. The constructor walks the segments and records the running length in samples_;
 * PointAt searches that table and hands an interpolated parameter back to Segment. The table is
 * built once, so reading points changes no state.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type) {
  if (points_.empty()) throw std::invalid_argument("a path needs at least one point");
  const int perSegment = type_ == PathType::Linear ? 1 : std::max(1, resolution);
  // This entry at distance zero gives the first measured sample a left neighbour in PointAt.
  samples_.push_back({0, 0.0f, 0.0f});
  Vec3 previous = points_.front();
  for (size_t s = 0; s + 1 < points_.size(); ++s) {
    for (int k = 1; k <= perSegment; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(perSegment);
      const Vec3 p = Segment(s, u);
      length_ += glm::length(p - previous);
      samples_.push_back({s, u, length_});
      previous = p;
    }
  }
}

Vec3 TweenPath::Segment(size_t i, float u) const {
  const Vec3& p1 = points_[i];
  const Vec3& p2 = points_[i + 1];
  if (type_ == PathType::Linear) return glm::mix(p1, p2, u);
  // The ends continue their segment in a straight line (mirrored neighbours).
  const Vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : 2.0f * p2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 TweenPath::PointAt(float fraction) const {
  // A single point has no segment, so it must return here before Segment reads points_[i + 1].
  if (fraction <= 0.0f || samples_.size() < 2 || length_ <= 0.0f) return points_.front();
  if (fraction >= 1.0f) return points_.back();
  const float d = fraction * length_;
  auto it =
      std::lower_bound(samples_.begin(), samples_.end(), d, [](const Sample& s, float v) { return s.distance < v; });
  if (it == samples_.begin()) return points_.front();
  // With samples at distances 0, 2 and 5, d = 3 gives b = 5, a = 2 and f = 1/3.
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  const float span = b.distance - a.distance;
  const float f = span > 0.0f ? (d - a.distance) / span : 0.0f;
  // Within one sample the curve is nearly straight: interpolate its parameter.
  const float ua = a.segment == b.segment ? a.u : 0.0f;
  // A sample a from the previous segment marks that segment's end, which is u = 0 here.
  return Segment(b.segment, ua + (b.u - ua) * f);
}

}  // namespace engine
