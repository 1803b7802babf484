// Placeholder until the UI module lands; replaced by the UI implementation.
#include "engine/ui/UiSystem.h"

namespace engine::ui {
const DrawList* CurrentDrawList(const World&) { return nullptr; }
const SpriteImage* FindSprite(int) { return nullptr; }
}  // namespace engine::ui
