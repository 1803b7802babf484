/*
 * Writes the message to the label and then switches its own object on through the screens helpers;
 * without a label the box still opens, and closing leaves the text in place.
 */
#include "game/ui/battle/AlertUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/battle/ScreenSwitch.h"

void AlertUIController::SetAlertMes(std::string dispMes) {
  if (engine::ui::Text* t = AlertMes.get()) t->text = std::move(dispMes);
  screens::Show(&gameObject(), true);
}

void AlertUIController::PushCloseBtn() { screens::Show(&gameObject(), false); }

bool AlertUIController::IsShown() const { return screens::IsShown(&gameObject()); }

ENGINE_METHODS(AlertUIController, ENGINE_METHOD(AlertUIController, SetAlertMes),
               ENGINE_METHOD(AlertUIController, PushCloseBtn));
