#include "engine/devtools/Notice.h"

#include "engine/core/World.h"
#include "engine/devtools/OverlayCanvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::devtools {

void Notice::Show(std::string text) {
  if (!plate_) {
    Plate p = CreatePlate(world_, "Notice", 22.0f);
    p.plate->GetComponent<ui::RectTransform>()->Place(Vec2(0.5f, 1.0f), Vec2(0.0f, -24.0f), Vec2(900.0f, 76.0f),
                                                      Vec2(0.5f, 1.0f));
    p.label->hAlign = ui::HAlign::Center;
    plate_ = p.plate;
    label_ = p.label;
  }
  label_->text = std::move(text);
  plate_->SetActive(true);
  until_ = world_.time().unscaledTime() + kSeconds;
}

void Notice::Refresh() {
  GameObject* plate = plate_.get();
  if (plate && plate->activeSelf() && world_.time().unscaledTime() >= until_) plate->SetActive(false);
}

std::string Notice::shownText() const {
  GameObject* plate = plate_.get();
  ui::Text* label = label_.get();
  return plate && label && plate->activeSelf() ? label->text : std::string();
}

}  // namespace engine::devtools
