/*
 * Runs the banner from one countdown, DispTime: SetWeaponInfo fills in the contents and restarts
 * it at 2.5 s, and Update derives the alpha from what is left. A new weapon during the fade simply
 * starts over.
 */
#include "game/ui/battle/WeaponGetDialogController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/rules/SobiData.h"

void WeaponGetDialogController::Start() { DispTime = 0; }

void WeaponGetDialogController::SetWeaponInfo(const SobiData& argData) {
  // An id of 0 means no such sprite, and the image then keeps its former one.
  if (auto* img = WeaponImage.get())
    if (int id = engine::ui::Sprites::Find("sword" + std::to_string(argData.sobiNo))) img->sprite = id;
  if (auto* t = AtkText.get()) t->text = std::to_string(argData.Atk);
  if (auto* t = DefText.get()) t->text = std::to_string(argData.Def);
  if (auto* g = M_CanvasGroup.get()) g->SetAlpha(1.0f);
  DispTime = DEFALUT_DISP_TIME + FADEOUT_TIME;
}

void WeaponGetDialogController::Update() {
  engine::ui::CanvasGroup* g = M_CanvasGroup.get();
  if (DispTime <= 0) {
    if (g) g->SetAlpha(0.0f);
    return;
  }
  // The factor 2 is 1 / FADEOUT_TIME and must change with it: at 0.25 s left, alpha is 1 - 0.25 *
  // 2 = 0.5.
  if (g && DispTime < FADEOUT_TIME) g->SetAlpha(1.0f - (FADEOUT_TIME - DispTime) * 2.0f);
  DispTime -= world().time().deltaTime();
}

void WeaponGetDialogController::DumpFields(nlohmann::ordered_json& out) const {
  out["DispTime"] = DispTime;
  out["alpha"] = M_CanvasGroup ? M_CanvasGroup->alpha() : 0.0f;
  out["AtkText"] = AtkText ? AtkText->text : "";
}
