/*
 * Lists the held treasures as tappable rows and shows a tapped one in a dialog. IkuseiManager
 * calls CreateHihouUI when the tab opens, which closes the dialog, drops the old rows and builds
 * new ones from the save's HihouList. Each row's handler carries its treasure number to
 * PushHihouBtn, which looks up the texts.
 */
#include "game/training/HihouUIController.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/training/SobiListBaseClass.h"
#include "game/training/TrainingUi.h"
#include "game/ui/battle/HihouIconController.h"

void HihouUIController::Awake() {
  if (!masterData) masterData = training::LoadMasterData("treasures");
}

void HihouUIController::CreateHihouUI() {
  training::ShowCanvas(DiscriptDialog.get(), false);
  engine::GameObject* table = HihouBtnList.get();
  training::DestroyRows(table);
  const auto& held = SaveData::Instance().HihouList;
  // Handlers keep a Ref instead of `this`, as a tap may come after the panel is gone.
  engine::Ref<HihouUIController> self = this;
  int shown = 0;
  for (int n = 0; table && n < static_cast<int>(held.size()); ++n) {
    // The index is the treasure number and 1 means held: {0, 1, 0, 1} gives the rows HihouElement1
    // and HihouElement3.
    if (held[n] != 1) continue;
    engine::GameObject* row = training::AddRow(table, HihouBtnPrefab, "HihouElement" + std::to_string(n), [self, n] {
      if (HihouUIController* panel = self.get()) panel->PushHihouBtn(n);
    });
    if (engine::Transform* icon = row->transform().Find("HihouIcon"))
      if (auto* c = icon->gameObject().GetComponent<HihouIconController>()) c->InitSetup(0, n);
    ++shown;
  }
  training::SetActive(EmptyLb, shown == 0);
}

void HihouUIController::PushHihouBtn(int number) {
  const MstHihouEntity* row = masterData ? masterData->GetMstHihou(number) : nullptr;
  training::ShowCanvas(DiscriptDialog.get(), true);
  // Without master data the texts are blanked, so those of the treasure tapped before do not
  // remain.
  training::SetText(HihouName, row ? row->name : "");
  training::SetText(HihouDiscript, row ? row->discript : "");
  training::PlayButton(E_SFX);
}

void HihouUIController::PushCloseBtn() { training::ShowCanvas(DiscriptDialog.get(), false); }

void HihouUIController::DumpFields(nlohmann::ordered_json& out) const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  if (engine::GameObject* table = HihouBtnList.get())
    for (engine::Transform* c : table->transform().children()) {
      if (c->gameObject().IsDestroyed()) continue;
      engine::Transform* icon = c->Find("HihouIcon");
      const auto* h = icon ? icon->gameObject().GetComponent<HihouIconController>() : nullptr;
      // A row without an icon component is dumped as -1, which keeps the row count right.
      rows.push_back(h ? h->shownHihou : -1);
    }
  out["rows"] = rows;
  out["dialogShown"] = training::CanvasShown(DiscriptDialog.get());
  out["name"] = training::TextOf(HihouName);
}

ENGINE_METHODS(HihouUIController, ENGINE_METHOD(HihouUIController, CreateHihouUI),
               ENGINE_METHOD(HihouUIController, PushHihouBtn), ENGINE_METHOD(HihouUIController, PushCloseBtn));
