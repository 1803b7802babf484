/*
 * Fills one dialog from a hero number and lets the player make that hero the current one.
 * InitSetup comes first, because the select button and the current mark both work from the
 * SelectedHero it stores. The change itself is left to IkuseiManager, which may refuse it.
 */
#include "game/training/HeroIndoDialogController.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "game/rules/CO.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/training/HeroIconController.h"
#include "game/training/IkuseiManager.h"
#include "game/training/TrainingUi.h"
#include "game/ui/battle/HihouIconController.h"

using Const::CO;

void HeroIndoDialogController::Awake() {
  // A repository set beforehand is kept; loading happens only when there is none.
  if (!masterData) masterData = training::LoadMasterData("hero dialog");
}

void HeroIndoDialogController::InitSetup(int heroNo) {
  SelectedHero = heroNo;
  if (const MstHeroEntity* row = masterData ? masterData->GetMstHero(heroNo) : nullptr) HeroInfoData = *row;
  if (HeroIconController* icon = heroIcon.get()) {
    icon->DispHero(heroNo);
    icon->DispLock(false);
  }
  // This one treasure number drives the icon, the name and the description, so the three agree.
  const int t = CO::GetInitHaveHiho(heroNo);
  if (HihouIconController* icon = hihoIcon.get()) icon->InitSetup(0, t);
  const MstHihouEntity* treasure = masterData ? masterData->GetMstHihou(t) : nullptr;
  training::SetText(HihoName, treasure ? treasure->name : "");
  training::SetText(HihoDiscript, treasure ? treasure->discript : "");
  const auto& heroes = SaveData::Instance().HeroList;
  // The range test must come before the index. Only the value 1 counts as unlocked.
  const bool owned = heroNo >= 0 && heroNo < static_cast<int>(heroes.size()) && heroes[heroNo] == 1;
  training::SetActive(SelectBtn, owned);
  if (engine::ui::Text* need = NeedEggRankLb.get()) {
    need->gameObject().SetActive(!owned);
    need->text = NeedEggRankText(HeroInfoData.needEggRank);
  }
  UpdateCurrentMark();
}

void HeroIndoDialogController::UpdateCurrentMark() {
  const IkuseiManager* hub = E_IM.get();
  training::SetActive(CurrentMark, hub && hub->crChara == SelectedHero);
}

void HeroIndoDialogController::PushSelectBtn() {
  if (IkuseiManager* hub = E_IM.get()) hub->ChangeDispHero(SelectedHero);
  // The mark is worked out again from the hub's crChara, so it stays off if the hub turned the
  // hero down.
  UpdateCurrentMark();
}

void HeroIndoDialogController::PushCloseBtn() { training::ShowCanvas(&gameObject(), false); }

void HeroIndoDialogController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = training::CanvasShown(&gameObject());
  out["SelectedHero"] = SelectedHero;
  out["selectAble"] = SelectBtn && SelectBtn->activeSelf();
  const engine::ui::Text* need = NeedEggRankLb.get();
  // A hidden rank text is dumped as empty, which is the case for an unlocked hero.
  out["needEggRank"] = need && need->gameObject().activeSelf() ? need->text : "";
  out["hihou"] = training::TextOf(HihoName);
}

ENGINE_METHODS(HeroIndoDialogController, ENGINE_METHOD(HeroIndoDialogController, InitSetup),
               ENGINE_METHOD(HeroIndoDialogController, PushSelectBtn),
               ENGINE_METHOD(HeroIndoDialogController, PushCloseBtn));
