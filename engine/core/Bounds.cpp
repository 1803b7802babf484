/*
 * Merges the world boxes of a hierarchy in two passes, one per kind.
 */
#include "engine/core/Bounds.h"

#include "engine/core/GameObject.h"

namespace engine {

std::optional<Bounds> CombinedBounds(const GameObject& root) {
  std::optional<Bounds> box;
  for (BoundsKind kind : {BoundsKind::Collider, BoundsKind::Renderer}) {
    for (BoundsSource* s : root.GetComponentsInChildren<BoundsSource>(true)) {
      if (s->boundsKind() != kind) continue;
      // The first box found seeds the result; starting from a default Bounds would drag in the
      // origin.
      if (box)
        box->Encapsulate(s->worldBounds());
      else
        box = s->worldBounds();
    }
  }
  return box;
}

}  // namespace engine
