/*
 * Runs the training scene around one preview hero and five panels. Start copies the hero number
 * and the material count out of the save record, builds the preview and lets the hero panel do its
 * unlocking. Each tab button goes through OpenPanel, which hides the five panels before showing
 * one, and then has that panel's controller fill itself. Material and hero changes are written
 * back to SaveData and saved at once, so crChara and CrMtKyoka are working copies that must be
 * loaded before UpdatePlayer or UpdateMtKyoka runs.
 */
#include "game/training/IkuseiManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SFXManager.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/training/HeroUIController.h"
#include "game/training/HihouUIController.h"
#include "game/training/KyokaInfoDialogController.h"
#include "game/training/KyokaUIController.h"
#include "game/training/SobiListBaseClass.h"
#include "game/training/WeaponInfoDialogController.h"
#include "game/training/YugoUIController.h"
#include "game/ui/battle/AlertUIController.h"

using Const::CO;

void IkuseiManager::Start() {
  training::PlayButton(E_SFX);
  SaveData& save = SaveData::Instance();
  crChara = save.CrCharaNo;
  CrMtKyoka = save.MtKyoka;
  SwordSprite = training::LoadSwordSprites();
  sobiList = &save.SwordSobiList;
  // A change of zero only shows and stores the count. It has to follow the load of CrMtKyoka
  // above, because UpdateMtKyoka writes that copy over the save record's own count.
  UpdateMtKyoka(0);
  UpdatePlayer();
  save.InfomationIconDispKbn = 0;
  const ShareGameManager* sgm = ShareGameManager::Instance();
  // Without a ShareGameManager the scene counts as opened from the menu, so the treasure button is
  // the one hidden.
  const bool fromBattle = sgm && sgm->IkuseiSceneMode != 0;
  // Heroes cannot change in the middle of a run; treasures belong to a run.
  training::SetActive(fromBattle ? HeroBtn : HihoBtn, false);
  if (HeroUIController* heroes = Panel<HeroUIController>(HeroUI)) heroes->InitSetupHeroGet();
}

// Swaps the preview model for the hero in crChara. The new model is created and fully set up
// before the old one is destroyed, so it can take over the old one's place, rotation and scale.
void IkuseiManager::UpdatePlayer() {
  engine::World& w = world();
  // Looked up before the new model exists, so the search cannot return the new one.
  engine::GameObject* old = w.FindWithTag("Player");
  // A number outside 0..MAX_HERO-1 falls back to hero 0, so a saved -1 previews Prefab/Hero0;
  // crChara itself stays unchanged.
  const int hero = crChara >= 0 && crChara < CO::MAX_HERO ? crChara : 0;
  // Checked before anything is touched: with no template the old preview stays on screen and keeps
  // its tag.
  if (!w.HasTemplate(PlayerPrefab[hero])) {
    engine::LogError("no hero template '{}' for the training scene", PlayerPrefab[hero]);
    return;
  }
  engine::GameObject* model = w.Instantiate(PlayerPrefab[hero]);
  if (old) {
    model->transform().SetPosition(old->transform().position());
    model->transform().SetRotation(old->transform().rotation());
    model->transform().SetLocalScale(old->transform().localScale());
  }
  model->tag = "Player";
  PlayerObj = model;
  // The prefab's behaviours are switched off, animators excepted, so that it only stands and
  // animates here. The two that the preview needs are switched on again below.
  for (const auto& c : model->components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !dynamic_cast<engine::Animator*>(b))
      b->SetEnabled(false);
  if (auto* chara = model->GetComponent<MyCharaController>()) chara->SetEnabled(true);
  if (auto* equipment = model->GetComponent<PlayerEquipmentController>()) {
    equipment->SetEnabled(true);
    equipment->UpdateEquipment(SaveData::Instance().CrSobiSNum);
  }
  if (IkuseiSceneAnimator)
    if (auto* anim = model->GetComponentInChildren<engine::Animator>(true)) anim->SetController(IkuseiSceneAnimator);
  model->transform().SetParent(&transform());
  if (old && old != model) {
    // The tag goes first, so that a search for "Player" finds the new model whenever the
    // destruction takes effect.
    old->tag = "Untagged";
    w.Destroy(old);
  }
}

void IkuseiManager::HideAllUI() {
  for (const auto* panel : {&SobiUI, &KyokaUI, &HeroUI, &HihouUI, &YugoUI}) training::ShowCanvas(panel->get(), false);
}

// Hiding comes first, which keeps at most one of the five panels open. The counter is only made
// transparent, and its object stays active.
void IkuseiManager::OpenPanel(const engine::Ref<engine::GameObject>& panel, bool preview, bool counter) {
  HideAllUI();
  training::SetActive(PlayerObj, preview);
  if (engine::ui::CanvasGroup* g = MtKyokaInfoCG.get()) g->SetAlpha(counter ? 1.0f : 0.0f);
  training::ShowCanvas(panel.get(), true);
}

void IkuseiManager::PushSobiUIBtn() {
  OpenPanel(SobiUI, true, false);
  auto* dialog = Panel<WeaponInfoDialogController>(WeaponInfoDialog);
  // Repeated at each opening, since UpdatePlayer may have replaced and destroyed the model since
  // the last one.
  if (dialog) dialog->UpdatePlayerObj();
  createSobiUI();
  if (dialog) dialog->CanvasGroupEnable(false);
}

void IkuseiManager::PushKyokaUIBtn() {
  OpenPanel(KyokaUI, true, true);
  if (auto* panel = Panel<KyokaUIController>(KyokaUI)) panel->CreateKyokaUI();
  training::ShowCanvas(KyokaInfoDialog.get(), false);
}

void IkuseiManager::PushHeroUIBtn() {
  OpenPanel(HeroUI, true, true);
  if (auto* panel = Panel<HeroUIController>(HeroUI)) panel->CreateHeroUI();
}

void IkuseiManager::PushHihouBtn() {
  OpenPanel(HihouUI, true, false);
  if (auto* panel = Panel<HihouUIController>(HihouUI)) panel->CreateHihouUI();
}

void IkuseiManager::PushYugoBtn() {
  // Fusion opens once the first entry of ClearCntAtLevel is above zero. Until then the method
  // returns before OpenPanel, so the panel already open stays open under the alert.
  if (SaveData::Instance().ClearCntAtLevel[0] <= 0) {
    DispAlert(kYugoLockedMes);
    return;
  }
  OpenPanel(YugoUI, false, false);
  if (auto* panel = Panel<YugoUIController>(YugoUI)) panel->InitSetup();
}

void IkuseiManager::DeleteErrorData() { training::DeleteErrorData(false); }

// Runs DeleteErrorData before building the rows, so the rows are made from the list as that call
// leaves it.
void IkuseiManager::createSobiUI() {
  DeleteErrorData();
  sobiList = &SaveData::Instance().SwordSobiList;
  // The row callbacks hold a Ref instead of a bare pointer, so a tap that arrives after the hub is
  // gone does nothing.
  engine::Ref<IkuseiManager> self = this;
  training::RebuildSobiRows(SobiElementTable.get(), sobiBtnPrefab, SwordSprite, [self](int i) {
    if (IkuseiManager* hub = self.get()) hub->PushWeaponBtn(i);
  });
}

void IkuseiManager::UpdateEquipmentMark() { training::UpdateEquipmentMarks(SobiElementTable.get()); }

void IkuseiManager::UpdateSobiUI() { createSobiUI(); }

void IkuseiManager::PushWeaponBtn(int btnNo) {
  training::PlayButton(E_SFX);
  if (auto* dialog = Panel<WeaponInfoDialogController>(WeaponInfoDialog)) {
    dialog->CanvasGroupEnable(true);
    dialog->SetWeaponInfo(btnNo);
  }
}

void IkuseiManager::PushKyokaBtn(int sufNo) {
  training::PlayButton(E_SFX);
  training::ShowCanvas(KyokaInfoDialog.get(), true);
  if (auto* dialog = Panel<KyokaInfoDialogController>(KyokaInfoDialog)) dialog->SetKyokaInfo(sufNo);
}

// Applies a gain (positive) or a cost (negative). The sum starts from CrMtKyoka and then replaces
// save.MtKyoka, so while the hub lives a change made to the save record alone is lost at the next
// call.
void IkuseiManager::UpdateMtKyoka(int zobun) {
  CrMtKyoka = CO::GetMaterialZogen(CrMtKyoka, zobun);
  training::SetText(MtKyokaTx, std::to_string(CrMtKyoka));
  SaveData& save = SaveData::Instance();
  save.MtKyoka = CrMtKyoka;
  save.Save();
}

void IkuseiManager::ChangeDispHero(int nextHeroNo) {
  // Choosing the hero already shown returns early and spares a rebuild of the model and a save.
  if (nextHeroNo == crChara) return;
  SaveData& save = SaveData::Instance();
  // Only an unlocked hero takes the field.
  if (nextHeroNo < 0 || nextHeroNo >= CO::MAX_HERO || save.HeroList[nextHeroNo] != 1) {
    engine::LogWarning("hero {} is not unlocked", nextHeroNo);
    return;
  }
  // Set before UpdatePlayer, which reads crChara to pick the prefab.
  crChara = nextHeroNo;
  UpdatePlayer();
  save.CrCharaNo = crChara;
  save.Save();
}

void IkuseiManager::DispAlert(std::string argSt) {
  if (AlertUIController* alert = E_AUC.get()) alert->SetAlertMes(std::move(argSt));
}

void IkuseiManager::PushBackBtn() {
  SaveData::Instance().Save();
  const ShareGameManager* sgm = ShareGameManager::Instance();
  // A nonzero mode means the scene was opened from a run, so unloading it is enough to return
  // there. Otherwise the battle scene is loaded anew.
  if (sgm && sgm->IkuseiSceneMode != 0)
    world().UnloadScene(kSceneName);
  else
    world().LoadScene(kBattleSceneName);
}

// Reads the canvases instead of a remembered tab, so the answer also holds after HideAllUI. The
// first match is enough because OpenPanel leaves one panel open at most.
std::string IkuseiManager::ShownTab() const {
  const std::pair<const engine::Ref<engine::GameObject>*, const char*> panels[] = {
      {&SobiUI, "SobiUI"}, {&KyokaUI, "KyokaUI"}, {&HeroUI, "HeroUI"}, {&HihouUI, "HihouUI"}, {&YugoUI, "YugoUI"}};
  for (const auto& [panel, name] : panels)
    if (training::CanvasShown(panel->get())) return name;
  return "";
}

void IkuseiManager::DumpFields(nlohmann::ordered_json& out) const {
  out["shownTab"] = ShownTab();
  out["crChara"] = crChara;
  out["CrMtKyoka"] = CrMtKyoka;
  out["heroTab"] = HeroBtn && HeroBtn->activeSelf();
  out["hihouTab"] = HihoBtn && HihoBtn->activeSelf();
  out["previewHero"] = PlayerObj ? PlayerObj->name : "";
  out["CrSobiSNum"] = SaveData::Instance().CrSobiSNum;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // These numbers come from the save record while "rows" comes from the table on screen, so the
  // two differ when the table has not been rebuilt.
  for (const SobiData& s : SaveData::Instance().SwordSobiList) list.push_back(s.SNum);
  out["sobiList"] = list;
  out["rows"] = training::DumpRows(SobiElementTable.get());
}

ENGINE_METHODS(IkuseiManager, ENGINE_METHOD(IkuseiManager, UpdatePlayer), ENGINE_METHOD(IkuseiManager, PushSobiUIBtn),
               ENGINE_METHOD(IkuseiManager, PushKyokaUIBtn), ENGINE_METHOD(IkuseiManager, PushHeroUIBtn),
               ENGINE_METHOD(IkuseiManager, PushHihouBtn), ENGINE_METHOD(IkuseiManager, PushYugoBtn),
               ENGINE_METHOD(IkuseiManager, HideAllUI), ENGINE_METHOD(IkuseiManager, createSobiUI),
               ENGINE_METHOD(IkuseiManager, UpdateEquipmentMark), ENGINE_METHOD(IkuseiManager, UpdateSobiUI),
               ENGINE_METHOD(IkuseiManager, PushWeaponBtn), ENGINE_METHOD(IkuseiManager, PushKyokaBtn),
               ENGINE_METHOD(IkuseiManager, UpdateMtKyoka), ENGINE_METHOD(IkuseiManager, ChangeDispHero),
               ENGINE_METHOD(IkuseiManager, DispAlert), ENGINE_METHOD(IkuseiManager, PushBackBtn));
