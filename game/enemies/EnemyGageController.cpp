/*
 * Shows the gauge on each updateFill and counts down in Update until it hides again. Hiding only
 * sets the CanvasGroup alpha to 0, so the object stays active and Update keeps running.
 */
#include "game/enemies/EnemyGageController.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

void EnemyGageController::Start() {
  if (!EnemyGageBar)
    if (engine::Transform* bar = transform().Find("EnemyGageBar")) EnemyGageBar = &bar->gameObject();
  DispEnemyNo = -1;
  disapperGage();
}

void EnemyGageController::Update() {
  if (!dispFlg) return;
  dispCnter -= world().time().deltaTime();
  if (dispCnter <= 0) disapperGage();
}

void EnemyGageController::updateFill(float percent) {
  // Every update restarts the full display time.
  dispCnter = ENEMY_HP_GAGE_DISP_TIME;
  dispFlg = true;
  SetAlpha(1.0f);
  if (auto* bar = EnemyGageBar.get())
    if (auto* img = bar->GetComponent<engine::ui::Image>()) img->fillAmount = percent;
  // Comes last, since the lines above have just made the gauge visible.
  if (percent <= 0) disapperGage();
}

void EnemyGageController::disapperGage() {
  dispFlg = false;
  SetAlpha(0.0f);
}

void EnemyGageController::SetAlpha(float alpha) {
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->alpha = alpha;
}

void EnemyGageController::DumpFields(nlohmann::ordered_json& out) const {
  out["DispEnemyNo"] = DispEnemyNo;
  out["dispFlg"] = dispFlg;
  out["dispCnter"] = dispCnter;
}
