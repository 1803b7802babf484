/*
 * Pays a reward into SaveData, then lets the battle refresh from it and passes the same kind and
 * amount to the item display.
 */
#include "game/frontend/AdRewardGetController.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/frontend/AdGetItemDispController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

void AdRewardGetController::SetMtInfo(int mtKbn, int mtValue) {
  // Looked up on the first reward and kept for later ones.
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  GameManager* gm = E_GM.get();
  SaveData& save = SaveData::Instance();
  using Const::CO;
  if (mtKbn == 0) save.mtValue = CO::GetMaterialZogen(save.mtValue, mtValue);
  if (mtKbn == 1) save.MtKyoka = CO::GetMaterialZogen(save.MtKyoka, mtValue);
  if (mtKbn == 2) save.MtCrystal = CO::GetMaterialZogen(save.MtCrystal, mtValue);
  // The amounts above must be raised first, since the refresh takes them from the save. Without a
  // GameManager materials are still added, but kind 3 heals nobody.
  if (gm) {
    if (mtKbn == 3)
      gm->PlayerHealAll();
    else
      gm->UpdateMtSozaiBySave();
  }
  if (auto* item = E_ADItem.get()) item->InitSetup(mtKbn, mtValue);
}

void AdRewardGetController::PushCloseBtn() { CanvasGroupEnable(false); }

void AdRewardGetController::DumpFields(nlohmann::ordered_json& out) const {
  auto* g = gameObject().GetComponent<engine::ui::CanvasGroup>();
  out["shown"] = g && g->alpha() > 0.5f;
}

ENGINE_METHODS(AdRewardGetController, ENGINE_METHOD(AdRewardGetController, PushCloseBtn));
