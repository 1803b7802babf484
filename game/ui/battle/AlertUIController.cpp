/*
 * Sets the alert text and opens or closes the box, with no queue or timer.
 */
#include "game/ui/battle/AlertUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {
// With a Canvas, only that component is switched and the object's active flag is untouched.
// IsShown makes the same choice, so the two must change together.
void ShowCanvasOf(engine::GameObject& o, bool show) {
  if (auto* canvas = o.GetComponent<engine::ui::Canvas>())
    canvas->SetEnabled(show);
  else
    o.SetActive(show);
}
}  // namespace

void AlertUIController::SetAlertMes(std::string dispMes) {
  if (engine::ui::Text* t = AlertMes.get()) t->text = std::move(dispMes);
  ShowCanvasOf(gameObject(), true);
}

void AlertUIController::PushCloseBtn() { ShowCanvasOf(gameObject(), false); }

bool AlertUIController::IsShown() const {
  auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
  return canvas ? canvas->isActiveAndEnabled() : gameObject().activeInHierarchy();
}

ENGINE_METHODS(AlertUIController, ENGINE_METHOD(AlertUIController, SetAlertMes),
               ENGINE_METHOD(AlertUIController, PushCloseBtn));
