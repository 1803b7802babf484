/*
 * Draws up to three different treasures not yet held, lets the player select one and records it in
 * the save. InitSetup fills DispHihouArray and DispHihouCnt, and the button handlers accept only
 * slots below that count. A selection passes through PushHihouBtn, which moves the light, to
 * SelectHihou, which writes the texts. PushGetBtn ends the offer by setting the count to 0, so
 * another InitSetup is needed before anything can be taken again.
 */
#include "game/ui/battle/HihoGetDialogController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameManager.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/HihouIconController.h"

void HihoGetDialogController::Awake() {
  try {
    // Data assigned beforehand is kept. If loading fails the pointer stays null and the dialog
    // still works, with an empty name and description.
    if (!masterData) masterData = &MasterDataRepository::Load();
  } catch (const DataError& e) {
    engine::LogError("treasure dialog: {}", e.what());
  }
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void HihoGetDialogController::Start() {
  // The dialog chooses its offers when it first becomes active, unless a chest already did.
  if (!offered_) InitSetup();
}

void HihoGetDialogController::InitSetup() {
  offered_ = true;
  // Clearing old offers matters for the duplicate test below, which would otherwise reject
  // treasures from the previous draw.
  DispHihouArray = {-1, -1, -1};
  const auto& owned = SaveData::Instance().HihouList;
  int unowned = 0;
  for (int n = 0; n < Const::CO::HIHOU_MAX; ++n)
    if (owned[static_cast<size_t>(n)] == -1) ++unowned;
  // In the save's list -1 marks a treasure not held. With two of those left only two are offered,
  // and the third slot stays at -1 with its button hidden.
  DispHihouCnt = std::min(unowned, DEFAULT_DISP_CNT);
  engine::Random& rnd = world().random();
  for (int slot = 0; slot < DispHihouCnt; ++slot) {
    // Draws again until the number is neither held nor already offered. This ends because the
    // count never exceeds the unheld treasures, so a valid one remains for each slot. Rejected
    // draws also use up numbers from the world's shared generator.
    for (;;) {
      const int n = rnd.Range(0, Const::CO::HIHOU_MAX);
      if (owned[static_cast<size_t>(n)] != -1) continue;
      if (std::find(DispHihouArray.begin(), DispHihouArray.end(), n) != DispHihouArray.end()) continue;
      DispHihouArray[static_cast<size_t>(slot)] = n;
      break;
    }
  }
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* btn = HihouBtnList[static_cast<size_t>(i)].get();
    if (!btn) continue;
    btn->SetActive(i < DispHihouCnt);
    if (i >= DispHihouCnt) continue;
    if (engine::Transform* icon = btn->transform().Find("HihouIcon"))
      if (auto* c = icon->gameObject().GetComponent<HihouIconController>())
        c->InitSetup(0, DispHihouArray[static_cast<size_t>(i)]);
  }
  // Selects the first offer, so the get button works without a prior choice.
  if (DispHihouCnt > 0) PushHihouBtn(0);
}

void HihoGetDialogController::PushHihouBtn(int pushNo) {
  if (pushNo < 0 || pushNo >= DispHihouCnt) return;
  engine::GameObject* light = SelectedLight.get();
  engine::GameObject* btn = HihouBtnList[static_cast<size_t>(pushNo)].get();
  if (light && btn) {
    auto* from = btn->GetComponent<engine::ui::RectTransform>();
    auto* to = light->GetComponent<engine::ui::RectTransform>();
    // The position is copied unchanged, so the light lines up only if it and the buttons are
    // placed relative to the same parent and anchors.
    if (from && to) to->SetAnchoredPosition(from->anchoredPosition());
  }
  SelectHihou(pushNo);
}

// Does not check the range itself; PushHihouBtn does that before calling.
void HihoGetDialogController::SelectHihou(int pushNo) {
  SelectedBtnNo = pushNo;
  const MstHihouEntity* m = masterData ? masterData->GetMstHihou(DispHihouArray[static_cast<size_t>(pushNo)]) : nullptr;
  if (auto* t = HihouTitle.get()) t->text = m ? m->name : "";
  if (auto* t = HihouDiscript.get()) t->text = m ? m->discript : "";
}

void HihoGetDialogController::PushGetBtn() {
  if (SelectedBtnNo < 0 || SelectedBtnNo >= DispHihouCnt) return;
  const int n = DispHihouArray[static_cast<size_t>(SelectedBtnNo)];
  SaveData& save = SaveData::Instance();
  save.HihouList[static_cast<size_t>(n)] = 1;
  save.Save();
  // Taken once: the dialog offers nothing more until the next chest draws again.
  DispHihouCnt = 0;
  // The treasure is already in the save when the manager hears of it, and the dialog is hidden
  // last.
  if (GameManager* gm = E_GM.get()) gm->GetTargetHihou(n);
  gameObject().SetActive(false);
}

void HihoGetDialogController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = gameObject().activeInHierarchy();
  out["DispHihouArray"] = DispHihouArray;
  out["DispHihouCnt"] = DispHihouCnt;
  out["SelectedBtnNo"] = SelectedBtnNo;
  out["HihouTitle"] = HihouTitle ? HihouTitle->text : "";
}

ENGINE_METHODS(HihoGetDialogController, ENGINE_METHOD(HihoGetDialogController, InitSetup),
               ENGINE_METHOD(HihoGetDialogController, PushHihouBtn),
               ENGINE_METHOD(HihoGetDialogController, PushGetBtn));
