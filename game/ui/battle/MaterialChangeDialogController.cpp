/*
 * Trades crystals for one of two materials through the GameManager. InitSetup chooses the material
 * and must come before the dialog is used; PushChangeBtn then performs one exchange per press and
 * refreshes the menu's counters and its own button.
 */
#include "game/ui/battle/MaterialChangeDialogController.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/frontend/MenuUIController.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

void MaterialChangeDialogController::InitSetup(int materialNo) {
  // Every number other than 0 becomes 1, which keeps the index into the two-entry picture list
  // valid.
  DispMaterialNo = materialNo == 0 ? 0 : 1;
  const int sprite = engine::ui::Sprites::Find(MaterialSpriteList[static_cast<size_t>(DispMaterialNo)]);
  // If the picture is not found, both images keep what they show.
  for (auto* img : {MaterialImage.get(), MaterialIcon.get()})
    if (img && sprite) img->sprite = sprite;
  if (auto* t = GetMtValue.get()) t->text = std::to_string(DispMaterialNo == 0 ? CHANGE_TO_GOLD : CHANGE_TO_KYOKA);
  if (auto* t = NeedCrystalTx.get()) t->text = "x " + std::to_string(CHANGE_NEED_CRYSTAL);
  UpdateBtnAble();
}

void MaterialChangeDialogController::UpdateBtnAble() {
  screens::SetPressable(ChangeBtn.get(), SaveData::Instance().MtCrystal > CHANGE_NEED_CRYSTAL - 1);
}

// The price is checked again here, so a press on an outdated button does nothing.
void MaterialChangeDialogController::PushChangeBtn() {
  if (SaveData::Instance().MtCrystal < CHANGE_NEED_CRYSTAL) return;
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  GameManager* gm = E_GM.get();
  // Both the gain and the payment go through the manager, so without one the exchange stops before
  // anything has changed.
  if (!gm) return;
  // The crystals the counters show are the saved ones.
  gm->CrMtCrystal = SaveData::Instance().MtCrystal;
  if (DispMaterialNo != 0)
    gm->UpdateMtKyoka(CHANGE_TO_KYOKA);
  else
    gm->updateMtEnergy(CHANGE_TO_GOLD);
  gm->UpdateMtCristal(-CHANGE_NEED_CRYSTAL);
  if (SFXManager* sfx = gm->E_SFXManager.get()) sfx->PlayPurchase();
  // The menu is looked up once and then kept; when there is none, only the counter refresh is
  // skipped.
  if (!E_MUC) E_MUC = world().FindObjectOfType<MenuUIController>(true);
  if (MenuUIController* menu = E_MUC.get()) menu->UpdateMaterialValue();
  // Tests the crystals again after the payment, so the button goes off once fewer than 10 are
  // saved.
  UpdateBtnAble();
}

void MaterialChangeDialogController::PushCloseBtn() { screens::Show(&gameObject(), false); }

void MaterialChangeDialogController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = screens::IsShown(&gameObject());
  out["DispMaterialNo"] = DispMaterialNo;
  out["GetMtValue"] = GetMtValue ? GetMtValue->text : "";
  out["NeedCrystalTx"] = NeedCrystalTx ? NeedCrystalTx->text : "";
  out["changePressable"] = screens::IsPressable(ChangeBtn.get());
}

ENGINE_METHODS(MaterialChangeDialogController, ENGINE_METHOD(MaterialChangeDialogController, InitSetup),
               ENGINE_METHOD(MaterialChangeDialogController, PushChangeBtn),
               ENGINE_METHOD(MaterialChangeDialogController, PushCloseBtn));
