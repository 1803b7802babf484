/*
 * Switches screens and buttons and reads their state back, taking a null object as nothing to do
 * or as false.
 */
#include "game/ui/battle/ScreenSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace screens {

void Show(engine::GameObject* screen, bool show) {
  if (!screen) return;
  // With a canvas only the canvas is switched and the object's own active flag is left alone, so
  // IsShown has to ask the same component first.
  if (auto* c = screen->GetComponent<engine::ui::Canvas>())
    c->SetEnabled(show);
  else
    screen->SetActive(show);
}

bool IsShown(const engine::GameObject* screen) {
  if (!screen) return false;
  if (auto* c = screen->GetComponent<engine::ui::Canvas>()) return c->isActiveAndEnabled();
  return screen->activeInHierarchy();
}

void SetPressable(engine::GameObject* button, bool pressable) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::ui::Selectable>()) b->SetInteractable(pressable);
}

bool IsPressable(const engine::GameObject* button) {
  if (!button) return false;
  auto* b = button->GetComponent<engine::ui::Selectable>();
  return b && b->interactable();
}

}  // namespace screens
