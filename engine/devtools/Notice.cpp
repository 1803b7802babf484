/*
 * Shows one plate until a deadline in unscaled time, which Show sets and Refresh checks.
 */
#include "engine/devtools/Notice.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::devtools {

Notice::Notice(World& world)
    : world_(world), plate_(world, "Notice", 22.0f, [](ui::RectTransform& rect, ui::Text& label) {
        rect.Place(Vec2(0.5f, 1.0f), Vec2(0.0f, -24.0f), Vec2(900.0f, 76.0f), Vec2(0.5f, 1.0f));
        label.hAlign = ui::HAlign::Center;
      }) {}

void Notice::Show(const std::string& text) {
  plate_.Show(text);
  // A second Show replaces the text and restarts the time: lines shown at 10.0 and 11.0 s leave
  // the plate hidden from 13.5 s.
  until_ = world_.time().unscaledTime() + kSeconds;
}

void Notice::Refresh() {
  if (plate_.shown() && world_.time().unscaledTime() >= until_) plate_.Hide();
}

}  // namespace engine::devtools
