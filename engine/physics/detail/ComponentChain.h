// Internal: the component lists of an object and of every object above it, as they stood when a
// body was last worked out from them. Which rigid body an object has, which one its collider is
// attached to and which colliders it carries follow from these lists alone, so while they stand
// the body's lookups need not be made again.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
class GameObject;
}

namespace engine::detail {

class ComponentChain {
 public:
  // Remembers `object`'s lists and its ancestors'. A hierarchy deeper than the chain holds is not
  // remembered: Same then never holds.
  void Record(const GameObject& object);
  // True while neither the object's lists nor its ancestors' (nor which objects are its ancestors)
  // changed since Record.
  bool Same(const GameObject& object) const;

 private:
  static constexpr int kDepth = 8;
  // Components stamps from the object up; a stamp names one object's list at one time.
  std::array<std::uint64_t, kDepth> stamps_{};
  int depth_ = 0;  // 0: nothing remembered
};

}  // namespace engine::detail
