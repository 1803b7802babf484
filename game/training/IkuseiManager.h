// The hub of the training scene "IkuseiScene": the preview of the chosen hero, the five panels
// behind their tabs (equipment, enhancement, heroes, treasures, fusion), the enhancement-material
// counter, the equipment list, and the way back to the menu or to the run it was opened from.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"
#include "game/training/TrainingUi.h"

namespace engine {
class AnimatorController;
}
namespace engine::ui {
class Text;
class CanvasGroup;
}  // namespace engine::ui
class SFXManager;
class AlertUIController;

class IkuseiManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "IkuseiScene";
  static constexpr const char* kBattleSceneName = "SampleScene";
  static constexpr const char* kYugoLockedMes = "融合はステージ1をクリア後に使用可能です。";

  std::array<std::string, 6> PlayerPrefab{"Prefab/Hero0", "Prefab/Hero1", "Prefab/Hero2",
                                          "Prefab/Hero3", "Prefab/Hero4", "Prefab/Hero5"};
  engine::Ref<engine::GameObject> SobiUI, KyokaUI, HeroUI, HihouUI, YugoUI;
  engine::Ref<engine::GameObject> WeaponInfoDialog, KyokaInfoDialog;
  engine::Ref<engine::ui::Text> MtKyokaTx;
  engine::Ref<engine::ui::CanvasGroup> MtKyokaInfoCG;
  engine::Ref<engine::GameObject> HihoBtn, HeroBtn;
  engine::Ref<engine::GameObject> SobiElementTable;
  std::string sobiBtnPrefab = "Prefab/SobiElement";
  training::SwordSprites SwordSprite{};
  std::shared_ptr<const engine::AnimatorController> IkuseiSceneAnimator;
  engine::Ref<SFXManager> E_SFX;
  engine::Ref<AlertUIController> E_AUC;
  engine::Ref<engine::GameObject> PlayerObj;
  // The list shown: the save record's equipment itself.
  std::vector<SobiData>* sobiList = nullptr;
  int crChara = 0;
  int CrMtKyoka = 0;

  void Start() override;

  void UpdatePlayer();
  void PushSobiUIBtn();
  void PushKyokaUIBtn();
  void PushHeroUIBtn();
  void PushHihouBtn();
  void PushYugoBtn();
  void HideAllUI();
  void DeleteErrorData();
  void createSobiUI();
  void UpdateEquipmentMark();
  void UpdateSobiUI();
  void PushWeaponBtn(int btnNo);
  void PushKyokaBtn(int sufNo);
  void UpdateMtKyoka(int zobun);
  void ChangeDispHero(int nextHeroNo);
  void DispAlert(std::string argSt);
  void PushBackBtn();

  // The name of the panel shown ("SobiUI", "KyokaUI", ...), empty when none is.
  std::string ShownTab() const;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // Hides every panel, then shows `panel` with or without the preview hero and the counter.
  void OpenPanel(const engine::Ref<engine::GameObject>& panel, bool preview, bool counter);
  template <class T>
  T* Panel(const engine::Ref<engine::GameObject>& panel) const {
    engine::GameObject* o = panel.get();
    return o ? o->GetComponent<T>() : nullptr;
  }
};
