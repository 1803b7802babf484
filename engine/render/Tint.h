// Colours a whole model at once (damage flashes, previews): every MeshRenderer of an object and of
// its descendants, except children tagged "Effect" and everything under them.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::render {

void SetTint(GameObject& root, Vec4 color);
void ClearTint(GameObject& root);

}  // namespace engine::render
