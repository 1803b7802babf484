/*
 * Shows one enhancement kind and sells its next level. SetKyokaInfo picks the kind, and UpdateLv
 * then reads its level from the save record and refreshes the labels, the price and the button.
 * PushKyokaBtn checks the price again, takes the material, raises the saved level and runs
 * UpdateLv once more. The kind number ties everything together: the description, the bonus formula
 * and the save field are all chosen by it.
 */
#include "game/training/KyokaInfoDialogController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SFXManager.h"
#include "game/rules/CO.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/training/IkuseiManager.h"
#include "game/training/KyokaIconController.h"
#include "game/training/KyokaUIController.h"
#include "game/training/TrainingUi.h"
#include "game/ui/battle/ValuePunch.h"

using Const::CO;

namespace {
// Rounds instead of cutting off, because a float may lie just under the wanted value: 0.45f times
// 100 is about 44.999999 and must read "45%", not "44%".
std::string Percent(float fraction) { return fmt::format("{}%", std::llround(static_cast<double>(fraction) * 100.0)); }
}  // namespace

void KyokaInfoDialogController::Awake() {
  if (!masterData) masterData = training::LoadMasterData("enhancement prices");
}

// Returns a pointer into the save record, so one purchase path can raise whichever kind is
// selected. The case order must match KyokaDiscript and the panel's elements: number 2 is defence
// in each.
int* KyokaInfoDialogController::KyokaLevelField(SaveData& save, int kind) {
  switch (kind) {
    case 0:
      return &save.Kyoka_Hp;
    case 1:
      return &save.Kyoka_Atk;
    case 2:
      return &save.Kyoka_Def;
    case 3:
      return &save.Kyoka_AtkSp;
    case 4:
      return &save.Kyoka_Heal;
    case 5:
      return &save.Kyoka_Egg;
    case 6:
      return &save.Kyoka_Shigen;
    case 7:
      return &save.Kyoka_KenheiLv;
    case 8:
      return &save.Kyoka_YumiheiLv;
    default:
      return nullptr;
  }
}

std::string KyokaInfoDialogController::BonusText(int kind, int level) {
  // Level 1 is the starting level and has no bonus to show. Kinds 7 and 8 reach the default and
  // stay empty here at higher levels too; the panel writes theirs as a multiplier.
  if (level == 1) return "";
  switch (kind) {
    case 0:
      return fmt::format("+{}", CO::KyokaHpCalc(level));
    case 1:
      return fmt::format("+{}", CO::KyokaAtkCalc(level));
    case 2:
      return fmt::format("+{}", CO::KyokaDefCalc(level));
    case 3:
      return fmt::format("+{}", Percent(CO::KyokaAtkSpCalc(level)));
    case 4:
      return fmt::format("+{}", CO::KyokaHealCalc(level));
    case 5:
      return fmt::format("+{}", CO::KyokaTamagoKara(level));
    case 6:
      return fmt::format("-{}", Percent(CO::KyokaShigenCalc(level)));
    default:
      return "";
  }
}

// Rows are looked up by the level to be reached, so going from level 3 to 4 uses row 4. Missing
// master data gives -1 as well, and callers treat a negative price as not for sale.
int KyokaInfoDialogController::GetNeedKyoka(int targetLv) const {
  const MstKyokasozairyo* row = masterData ? masterData->GetMstKyokasozairyo(targetLv) : nullptr;
  return row ? row->need : -1;
}

void KyokaInfoDialogController::SetKyokaInfo(int kyokaNo) {
  // Stored first, since UpdateLv works on selectSuf. A kind number outside the table gets an empty
  // description.
  selectSuf = kyokaNo;
  if (KyokaIconController* icon = KyokaIcon.get()) icon->InitSetup(0, kyokaNo);
  training::SetText(DiscpriptTx,
                    kyokaNo >= 0 && kyokaNo < static_cast<int>(KyokaDiscript.size()) ? KyokaDiscript[kyokaNo] : "");
  UpdateLv();
}

void KyokaInfoDialogController::UpdateLv() {
  // Must come before the labels and UpdateNeedMtKyokaLb, which all rely on SelectSufLv.
  SelectSufLv = CO::GetKyokaLv(selectSuf);
  training::SetText(LvLb, KyokaUIController::LvText(SelectSufLv));
  training::SetText(KyokaLb, BonusText(selectSuf, SelectSufLv));
  UpdateNeedMtKyokaLb();
  if (KyokaUIController* panel = E_KUC.get()) panel->UpdateMtKyokaTx();
}

void KyokaInfoDialogController::UpdateNeedMtKyokaLb() {
  // At the highest level there is nothing left to buy, so the price, the button and the material
  // picture disappear together.
  const bool below = SelectSufLv < CO::KYOKA_LV_MAX;
  if (engine::ui::Text* t = NeedMtKyokaLb.get()) t->gameObject().SetActive(below);
  if (engine::ui::Button* b = KyokaBtn.get()) b->gameObject().SetActive(below);
  training::SetActive(KyokaSozaiImg, below);
  if (!below) return;
  const int price = GetNeedKyoka(SelectSufLv + 1);
  training::SetText(NeedMtKyokaLb, price >= 0 ? std::to_string(price) : "---");
  // Holding exactly the price is enough: with 30 held and a price of 30 the button works, with 29
  // it does not. An unknown price shows "---" and locks it.
  training::SetInteractable(KyokaBtn, price >= 0 && SaveData::Instance().MtKyoka >= price);
}

// Every check comes before the first change, so a refused press leaves both the material and the
// level as they were.
void KyokaInfoDialogController::PushKyokaBtn() {
  if (SelectSufLv > CO::KYOKA_LV_MAX - 1) return;
  SaveData& save = SaveData::Instance();
  const int price = GetNeedKyoka(SelectSufLv + 1);
  int* level = KyokaLevelField(save, selectSuf);
  // Only material held buys a level, whatever pressed the button.
  if (price < 0 || !level || save.MtKyoka < price) return;
  // The hub is preferred because it keeps its own copy of the count; taking the price from the
  // save record alone would be undone by the hub's next update. Without a hub the record is
  // changed directly.
  engine::GameObject* hubObj = IkuseiMangaerObj.get();
  if (IkuseiManager* hub = hubObj ? hubObj->GetComponent<IkuseiManager>() : nullptr)
    hub->UpdateMtKyoka(-price);
  else
    save.MtKyoka = CO::GetMaterialZogen(save.MtKyoka, -price);
  *level += 1;
  SelectSufLv += 1;
  // The hub's update saved before the level rose, so this save is the one that stores the new
  // level.
  save.Save();
  if (SFXManager* sfx = E_SFX.get()) sfx->PlayKyokaUp();
  UpdateLv();
  for (const auto& text : {LvLb, KyokaLb})
    if (engine::ui::Text* t = text.get())
      if (auto* punch = t->gameObject().GetComponent<ValuePunch>()) punch->Punch();
  // Comes after the level has risen, so the panel can notice the rise. Its glow waits until this
  // dialog is closed.
  if (KyokaUIController* panel = M_KyokaUIController.get()) panel->UpdateKyokaLv();
}

void KyokaInfoDialogController::PushCloseBtn() { training::ShowCanvas(&gameObject(), false); }

void KyokaInfoDialogController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = training::CanvasShown(&gameObject());
  out["selectSuf"] = selectSuf;
  out["SelectSufLv"] = SelectSufLv;
  out["lv"] = training::TextOf(LvLb);
  out["bonus"] = training::TextOf(KyokaLb);
  const engine::ui::Text* need = NeedMtKyokaLb.get();
  // A hidden price label still holds its last text, so it is reported as empty at the highest
  // level.
  out["need"] = need && need->gameObject().activeSelf() ? need->text : "";
  out["kyokaAble"] = training::Interactable(KyokaBtn);
}

ENGINE_METHODS(KyokaInfoDialogController, ENGINE_METHOD(KyokaInfoDialogController, SetKyokaInfo),
               ENGINE_METHOD(KyokaInfoDialogController, UpdateLv),
               ENGINE_METHOD(KyokaInfoDialogController, UpdateNeedMtKyokaLb),
               ENGINE_METHOD(KyokaInfoDialogController, PushKyokaBtn),
               ENGINE_METHOD(KyokaInfoDialogController, PushCloseBtn));
