/*
 * Counts down on a button and makes it pressable at the end. RebornCntStart locks the button and
 * enables the component; Update does the counting and disables the component when time is up,
 * until the next start.
 */
#include "game/ui/battle/RebornBtnController.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/ui/battle/ScreenSwitch.h"

void RebornBtnController::RebornCntStart(int rebornTime) {
  nokoriTime = static_cast<float>(rebornTime);
  screens::SetPressable(&gameObject(), false);
  SetEnabled(true);
}

void RebornBtnController::Update() {
  nokoriTime -= world().time().deltaTime();
  engine::ui::Text* label = btnTx.get();
  // Rounded to whole seconds, so 2.6 shows as 3.
  if (label) label->text = fmt::format("復活まで {:.0f}", nokoriTime);
  if (nokoriTime <= 0) {
    if (label) label->text = "復活";
    screens::SetPressable(&gameObject(), true);
    SetEnabled(false);
  }
}

void RebornBtnController::DumpFields(nlohmann::ordered_json& out) const {
  out["nokoriTime"] = nokoriTime;
  out["btnTx"] = btnTx ? btnTx->text : "";
}

ENGINE_METHODS(RebornBtnController, ENGINE_METHOD(RebornBtnController, RebornCntStart));
