/*
 * Stamps the component lists from an object up to its root, then compares a later walk with them,
 * stopping at the first difference.
 */
#include "engine/physics/detail/ComponentChain.h"

#include "engine/core/GameObject.h"

namespace engine::detail {

namespace {
const GameObject* ParentOf(const GameObject& o) {
  const Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}
}  // namespace

void ComponentChain::Record(const GameObject& object) {
  depth_ = 0;
  int depth = 0;
  for (const GameObject* o = &object; o; o = ParentOf(*o)) {
    // Leaves depth_ at 0, so with a ninth level Same fails.
    if (depth == kDepth) return;
    stamps_[depth++] = o->componentsStamp();
  }
  depth_ = depth;
}

bool ComponentChain::Same(const GameObject& object) const {
  if (depth_ == 0) return false;
  int depth = 0;
  for (const GameObject* o = &object; o; o = ParentOf(*o)) {
    if (depth == depth_ || o->componentsStamp() != stamps_[depth]) return false;
    ++depth;
  }
  // Catches a chain that got shorter, say 3 recorded but 2 walked.
  return depth == depth_;
}

}  // namespace engine::detail
