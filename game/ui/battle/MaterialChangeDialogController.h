// The material exchange: 10 crystals buy 3000 material energy or 100 enhancement material; the
// dialog stays open for further exchanges while crystals last.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
class GameManager;
class MenuUIController;

class MaterialChangeDialogController : public engine::Behaviour {
 public:
  static constexpr int CHANGE_NEED_CRYSTAL = 10;
  static constexpr int CHANGE_TO_GOLD = 3000;
  static constexpr int CHANGE_TO_KYOKA = 100;

  engine::Ref<engine::ui::Image> MaterialImage, MaterialIcon;
  // Pictures by material number: 0 material energy, 1 enhancement material.
  std::array<std::string, 2> MaterialSpriteList{"materialEnergy", "materialKyoka"};
  engine::Ref<engine::ui::Text> NeedCrystalTx, GetMtValue;
  engine::Ref<engine::GameObject> ChangeBtn;
  engine::Ref<GameManager> E_GM;
  engine::Ref<MenuUIController> E_MUC;
  int DispMaterialNo = 0;

  void InitSetup(int materialNo);
  void UpdateBtnAble();
  void PushChangeBtn();
  void PushCloseBtn();
  void DumpFields(nlohmann::ordered_json& out) const override;
};
