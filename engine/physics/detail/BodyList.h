// Internal: a physics world's bodies by their colliders' ids, which follow the colliders' creation:
// bodies are built, stepped and written back in the same order in every run (pointers would order
// them by where memory happened to be). Kept in one array, so that the walks of every step over
// all of them are short.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Body.h"

namespace engine::detail {

class BodyList {
 public:
  using List = std::vector<std::unique_ptr<PhysicsBody>>;
  List::iterator begin() { return bodies_.begin(); }
  List::iterator end() { return bodies_.end(); }

  // The body of `collider`, made when it has none yet.
  PhysicsBody& Add(Collider& collider) {
    auto it = At(collider.id());
    if (it == bodies_.end() || (*it)->id != collider.id()) {
      it = bodies_.insert(it, std::make_unique<PhysicsBody>());
      (*it)->collider = &collider;
      (*it)->id = collider.id();
    }
    return **it;
  }
  // Removes the body of the collider `id` from the list and hands it over (null when it has none).
  std::unique_ptr<PhysicsBody> Take(std::uint64_t id) {
    auto it = At(id);
    if (it == bodies_.end() || (*it)->id != id) return nullptr;
    std::unique_ptr<PhysicsBody> body = std::move(*it);
    bodies_.erase(it);
    return body;
  }

 private:
  List::iterator At(std::uint64_t id) {
    return std::lower_bound(bodies_.begin(), bodies_.end(), id,
                            [](const std::unique_ptr<PhysicsBody>& b, std::uint64_t k) { return b->id < k; });
  }
  List bodies_;
};

}  // namespace engine::detail
