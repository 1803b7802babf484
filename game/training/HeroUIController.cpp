/*
 * Unlocks heroes in the save by egg rank and builds the table of tappable hero rows. IkuseiManager
 * calls InitSetupHeroGet when the scene starts and CreateHeroUI when the tab opens; the first
 * writes HeroList and the second reads it, so that order keeps the locks right. A tap goes through
 * PushHeroBtn to the dialog's HeroIndoDialogController.
 */
#include "game/training/HeroUIController.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/training/HeroIconController.h"
#include "game/training/HeroIndoDialogController.h"
#include "game/training/SobiListBaseClass.h"
#include "game/training/TrainingUi.h"

using Const::CO;

void HeroUIController::Awake() {
  if (!masterData) masterData = training::LoadMasterData("heroes");
}

void HeroUIController::InitSetupHeroGet() {
  // The table is set up only while it is empty. A DataError from it is logged and not passed on to
  // the caller.
  if (CO::eggRankTable.empty()) {
    try {
      CO::initSetUpEggRankTable();
    } catch (const DataError& e) {
      engine::LogError("egg ranks: {}", e.what());
    }
  }
  const int rank = CO::GetEggRankForEggPt();
  SaveData& save = SaveData::Instance();
  heroData.clear();
  for (int h = 0; h < CO::MAX_HERO; ++h) {
    const MstHeroEntity* row = masterData ? masterData->GetMstHero(h) : nullptr;
    if (!row) {
      engine::LogWarning("no master data for hero {}", h);
      continue;
    }
    // A hero without master data leaves no gap: if hero 2 has no row, heroData[2] holds hero 3, so
    // the index is not a hero number.
    heroData.push_back(*row);
    // The flag is only ever set here, never cleared, so a hero once unlocked stays so at a lower
    // rank. A needed rank of 3 is met by rank 3.
    if (rank >= row->needEggRank) save.HeroList[h] = 1;
  }
}

void HeroUIController::CreateHeroUI() {
  engine::GameObject* table = HeroElementTable.get();
  training::DestroyRows(table);
  const SaveData& save = SaveData::Instance();
  // The tap handlers outlive this call, so they hold a Ref and test it, and do nothing once the
  // panel is gone.
  engine::Ref<HeroUIController> self = this;
  for (int h = 0; table && h < static_cast<int>(save.HeroList.size()); ++h) {
    engine::GameObject* row = training::AddRow(table, HeroBtnPrefab, "HeroElement" + std::to_string(h), [self, h] {
      if (HeroUIController* panel = self.get()) panel->PushHeroBtn(h);
    });
    if (auto* icon = row->GetComponentInChildren<HeroIconController>(true)) {
      icon->DispHero(h);
      icon->DispLock(save.HeroList[h] != 1);
    }
  }
  training::ShowCanvas(HeroInfoDialog.get(), false);
}

void HeroUIController::PushHeroBtn(int i) {
  training::PlayButton(E_SFX);
  training::ShowCanvas(HeroInfoDialog.get(), true);
  engine::GameObject* dialog = HeroInfoDialog.get();
  if (auto* d = dialog ? dialog->GetComponent<HeroIndoDialogController>() : nullptr) d->InitSetup(i);
}

void HeroUIController::DumpFields(nlohmann::ordered_json& out) const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  if (engine::GameObject* table = HeroElementTable.get())
    for (engine::Transform* c : table->transform().children()) {
      // Rows dropped by a rebuild can still be among the children, and must not be counted.
      if (c->gameObject().IsDestroyed()) continue;
      const auto* icon = c->gameObject().GetComponentInChildren<HeroIconController>(true);
      const engine::GameObject* lock = icon ? icon->RockImage.get() : nullptr;
      rows.push_back({{"hero", icon ? icon->shownHero : -1}, {"locked", lock && lock->activeSelf()}});
    }
  out["rows"] = rows;
}

ENGINE_METHODS(HeroUIController, ENGINE_METHOD(HeroUIController, InitSetupHeroGet),
               ENGINE_METHOD(HeroUIController, CreateHeroUI), ENGINE_METHOD(HeroUIController, PushHeroBtn));
