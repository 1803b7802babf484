// The seam between the UI module and the renderer.
#pragma once

#include "engine/ui/DrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

// The UI's draw list for this frame (built in Phase::AfterLateUpdate), or nullptr if there is no UI.
const DrawList* CurrentDrawList(const World& world);
// A sprite by id, or nullptr.
const SpriteImage* FindSprite(int id);

}  // namespace engine::ui
