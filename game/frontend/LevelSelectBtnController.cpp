/*
 * Locks a level button by turning off its Selectable and laying an instance of the cover template
 * over it; no call here opens it again.
 */
#include "game/frontend/LevelSelectBtnController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

void LevelSelectBtnController::SetBtnActive(bool btnActiveFlg) {
  if (btnActiveFlg) return;
  if (auto* button = gameObject().GetComponent<engine::ui::Selectable>()) button->SetInteractable(false);
  if (covered_) return;
  // Set before the template is looked up, so a repeated call neither stacks a second cover nor
  // logs the error again. IsCovered therefore tells that the level was locked, not that a cover
  // exists.
  covered_ = true;
  if (!world().HasTemplate(NotUsePanel)) {
    engine::LogError("level button '{}': no cover template '{}'", gameObject().name, NotUsePanel);
    return;
  }
  engine::GameObject* cover = world().Instantiate(NotUsePanel, &transform());
  cover->transform().SetLocalScale(engine::Vec3(1.0f));
  // In the button's own place: the cover's rectangle fills the button.
  if (auto* rect = cover->GetComponent<engine::ui::RectTransform>()) rect->Stretch();
}

void LevelSelectBtnController::DumpFields(nlohmann::ordered_json& out) const {
  const auto* button = gameObject().GetComponent<engine::ui::Selectable>();
  out["open"] = button && button->interactable();
  out["covered"] = covered_;
}

ENGINE_METHODS(LevelSelectBtnController, ENGINE_METHOD(LevelSelectBtnController, SetBtnActive));
