/*
 * Keeps widgets in step with their state: the tint follows from being interactable and then from
 * being pressed, and a toggle's graphic follows its value.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && groupInteractable_; }

Vec4 Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledColor_;
  return pressed() ? pressedColor_ : normalColor_;
}

void Button::DumpFields(nlohmann::ordered_json& out) const {
  out["interactable"] = interactable();
  out["pressed"] = pressed();
}

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOn_) return;
  // The value and the graphic change before the handlers run, so a handler reads the new state,
  // and one that sets the same value again returns above without looping.
  isOn_ = value;
  if (GameObject* g = graphic.get()) g->SetActive(isOn_);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::Start() {
  // SetIsOn ignores an unchanged value, so a toggle that starts off needs this to hide its
  // graphic.
  if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::DumpFields(nlohmann::ordered_json& out) const {
  out["interactable"] = interactable();
  out["isOn"] = isOn_;
}

void KeyBinding::OnEnable() { world().GetOrAddSubsystem<UiSystem>().Add(this); }
void KeyBinding::OnDisable() { world().GetOrAddSubsystem<UiSystem>().Remove(this); }

void BindBackKeys(Selectable& button) {
  auto* binding = button.gameObject().AddComponent<KeyBinding>();
  binding->keys = keys::kBack;
  binding->topmostOnly = true;
}

}  // namespace engine::ui
