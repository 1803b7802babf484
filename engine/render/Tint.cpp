/*
 * Sets or clears the tint on an object's mesh renderers, then recurses through its children; an
 * empty optional means clear.
 */
#include "engine/render/Tint.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

namespace {
void Walk(GameObject& object, const std::optional<Vec4>& color) {
  for (MeshRenderer* r : object.GetComponents<MeshRenderer>()) {
    if (color)
      r->SetTint(*color);
    else
      r->ClearTint();
  }
  // The tag is tested on children only, so a root tagged "Effect" is still coloured.
  for (Transform* child : object.transform().children())
    if (!child->gameObject().CompareTag("Effect")) Walk(child->gameObject(), color);
}
}  // namespace

void SetTint(GameObject& root, Vec4 color) { Walk(root, color); }
void ClearTint(GameObject& root) { Walk(root, std::nullopt); }

}  // namespace engine::render
