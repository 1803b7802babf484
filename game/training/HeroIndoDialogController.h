// The dialog of one hero: the face, the treasure the hero starts every run with, and either the
// button that makes the hero the current one or the egg rank that unlocks the hero.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/MstHeroEntity.h"

namespace engine::ui {
class Text;
}
class IkuseiManager;
class HeroIconController;
class HihouIconController;
class MasterDataRepository;

class HeroIndoDialogController : public engine::Behaviour {
 public:
  engine::Ref<IkuseiManager> E_IM;
  engine::Ref<HeroIconController> heroIcon;
  engine::Ref<HihouIconController> hihoIcon;
  engine::Ref<engine::ui::Text> HihoName;
  engine::Ref<engine::ui::Text> HihoDiscript;
  engine::Ref<engine::GameObject> SelectBtn;
  engine::Ref<engine::ui::Text> NeedEggRankLb;
  engine::Ref<engine::GameObject> CurrentMark;
  const MasterDataRepository* masterData = nullptr;
  int SelectedHero = 0;
  MstHeroEntity HeroInfoData;

  void Awake() override;
  void InitSetup(int heroNo);
  void PushSelectBtn();
  void PushCloseBtn();
  static std::string NeedEggRankText(int rank) { return "エッグランク" + std::to_string(rank) + "で解放"; }

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void UpdateCurrentMark();
};
