// The alpha of a whole model: every renderer of an object and of the parts below it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace defences {

// Each part keeps its own red, green and blue; a part for which `skip` holds is left alone with
// everything below it.
template <class Skip>
void SetModelAlpha(engine::GameObject& obj, float alpha, const Skip& skip) {
  if (skip(obj)) return;
  if (auto* r = obj.GetComponent<engine::render::MeshRenderer>()) r->material.color.a = alpha;
  for (engine::Transform* child : obj.transform().children()) SetModelAlpha(child->gameObject(), alpha, skip);
}

}  // namespace defences
