/*
 * Drives the life bar as a small show-and-expire cycle: updateFill sets the fill, makes the group
 * opaque and restarts a countdown, and Update runs that down and hides the bar. Hiding only clears
 * the alpha and the flag, so the object stays active for the next hit.
 */
#include "game/enemies/EnemyGageController.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/battle/NextDayPreviewController.h"

std::string EnemyGageController::NameMes(const std::string& name, int lv, bool boss) {
  return (boss ? "ボス " : "") + name + "  Lv" + std::to_string(lv);
}

void EnemyGageController::SetEnemy(int type, int lv, bool boss) {
  // An empty first name means the list is not loaded yet, so later calls reuse it.
  if (names_[0].empty()) names_ = NextDayPreviewController::LoadEnemyNames();
  // A type outside 0 to 5 gets an empty name, and the label then shows just the level.
  const std::string& name =
      type >= 0 && type < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(type)] : "";
  if (auto* t = EnemyNameLb.get()) t->text = NameMes(name, lv, boss);
}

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
  dispCnter = ENEMY_HP_GAGE_DISP_TIME;
  dispFlg = true;
  SetAlpha(1.0f);
  if (auto* bar = EnemyGageBar.get())
    if (auto* img = bar->GetComponent<engine::ui::Image>()) img->fillAmount = percent;
  // Undoes the showing done above in the same call, without waiting for the countdown.
  if (percent <= 0) disapperGage();
}

void EnemyGageController::disapperGage() {
  dispFlg = false;
  SetAlpha(0.0f);
}

void EnemyGageController::SetAlpha(float alpha) {
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(alpha);
}

void EnemyGageController::DumpFields(nlohmann::ordered_json& out) const {
  out["DispEnemyNo"] = DispEnemyNo;
  out["dispFlg"] = dispFlg;
  out["dispCnter"] = dispCnter;
  out["name"] = EnemyNameLb ? EnemyNameLb->text : "";
}
