/*
 * Makes the shared canvas and the plates on it lazily: Show builds whatever is gone, sets the text
 * and switches the plate on, and Hide only switches it off so that the next Show can reuse it.
 */
#include "engine/devtools/OverlayCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::devtools {

GameObject* OverlayCanvas(World& world) {
  // Inactive objects count too, so a canvas that was switched off is found again and not made
  // twice.
  if (GameObject* canvas = world.FindIncludingInactive(kOverlayCanvasName)) return canvas;
  GameObject* canvas = ui::CreateCanvas(world, kOverlayCanvasName, kOverlaySortOrder);
  world.DontDestroyOnLoad(canvas);
  return canvas;
}

void Plate::Show(const std::string& text) {
  // If either reference is empty, plate and label are both made anew.
  if (!plate_ || !label_) {
    World::BuildBatch batch(world_);
    GameObject* plate = ui::CreateUiObject(world_, name_, &OverlayCanvas(world_)->transform());
    auto* back = plate->AddComponent<ui::Image>();
    back->color = Vec4(0.0f, 0.0f, 0.0f, 0.55f);
    back->raycastTarget = false;
    GameObject* labelObject = ui::CreateUiObject(world_, "Label", &plate->transform());
    auto* rect = labelObject->GetComponent<ui::RectTransform>();
    rect->Stretch();
    rect->SetOffsets(Vec2(10.0f, 4.0f), Vec2(-10.0f, -4.0f));
    auto* label = labelObject->AddComponent<ui::Text>();
    label->fontSize = fontSize_;
    label->wrap = false;
    label->vAlign = ui::VAlign::Middle;
    // Called after the label's defaults are set, so the tool's own function can override them.
    place_(*plate->GetComponent<ui::RectTransform>(), *label);
    plate_ = plate;
    label_ = label;
  }
  label_->text = text;
  plate_->SetActive(true);
}

void Plate::Hide() {
  if (GameObject* plate = plate_.get()) plate->SetActive(false);
}

bool Plate::shown() const {
  const GameObject* plate = plate_.get();
  // activeSelf is the plate's own switch; the state of the canvas above it is not looked at.
  return plate && label_ && plate->activeSelf();
}

std::string Plate::shownText() const { return shown() ? label_->text : std::string(); }

ui::RectTransform* Plate::rect() const {
  GameObject* plate = plate_.get();
  return plate ? plate->GetComponent<ui::RectTransform>() : nullptr;
}

}  // namespace engine::devtools
