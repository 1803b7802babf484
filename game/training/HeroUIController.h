// The hero panel: unlocks heroes by egg rank at each start of the training scene, lists the six
// heroes with a locked mark on those not yet unlocked, and opens a hero's dialog on a tap.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/MstHeroEntity.h"

class MasterDataRepository;
class SFXManager;

class HeroUIController : public engine::Behaviour {
 public:
  std::string HeroBtnPrefab = "Prefab/HeroBtn";
  engine::Ref<SFXManager> E_SFX;
  engine::Ref<engine::GameObject> HeroElementTable;
  engine::Ref<engine::GameObject> HeroInfoDialog;
  const MasterDataRepository* masterData = nullptr;
  std::vector<MstHeroEntity> heroData;

  void Awake() override;
  void InitSetupHeroGet();
  void CreateHeroUI();
  void PushHeroBtn(int i);

  void DumpFields(nlohmann::ordered_json& out) const override;
};
