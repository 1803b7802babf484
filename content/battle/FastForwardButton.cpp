/*
 * Puts a holder with the FastForwardController on the HUD and a button inside it, then hands the
 * controller the button and its speed label. A click or the F key goes back to the controller's
 * PushSpeedBtn, and the button is returned to the caller. The preview of the next day needs only
 * one component on a box that the caller already has.
 */
#include "content/battle/FastForwardButton.h"

#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/battle/FastForwardController.h"
#include "game/ui/battle/NextDayPreviewController.h"

namespace battlecontent {

namespace ui = engine::ui;

ui::Button* BuildFastForwardButton(engine::World& w, engine::Transform* hud) {
  engine::GameObject* holder = ui::CreateUiObject(w, "FastForward", hud);
  // Beside the weapon picture under the hero's panel, clear of the information box in the middle.
  holder->GetComponent<ui::RectTransform>()->Place({0, 0}, {124, 290}, {150, 60}, {0, 0});
  auto* controller = holder->AddComponent<FastForwardController>();
  engine::GameObject* btn =
      uicontent::UiBox(w, "FastForwardBtn", &holder->transform(), {0.5f, 0.5f}, {0, 0}, {150, 60}, {0.5f, 0.5f});
  btn->AddComponent<ui::Image>()->sprite = uicontent::ButtonPlate({150, 60}, {0.2f, 0.45f, 0.75f, 1});
  auto* button = btn->AddComponent<ui::Button>();
  btn->AddComponent<ui::KeyBinding>()->keys = {"f"};
  controller->SpeedBtn = btn;
  controller->SpeedLb = uicontent::Label(w, "SpeedLb", &btn->transform(), FastForwardController::SpeedText(1),
                                         {0.5f, 0.5f}, {0, 0}, {150, 56}, 30, ui::HAlign::Center);
  // The listener keeps a Ref and tests it on each press, so a click does nothing once the Ref no
  // longer yields a controller.
  engine::Ref<FastForwardController> ref = controller;
  button->onClick.AddListener([ref] {
    if (auto* c = ref.get()) c->PushSpeedBtn();
  });
  return button;
}

void AddNextDayPreview(engine::GameObject* infoBox) { infoBox->AddComponent<NextDayPreviewController>(); }

}  // namespace battlecontent
