// The one enemy life gauge of the battle screen: shows the fill of the enemy last hit by the
// hero for 5 s after each update, with that enemy's name and level over it, and hides at once when
// that enemy's life reaches 0.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class EnemyGageController : public engine::Behaviour {
 public:
  static constexpr float ENEMY_HP_GAGE_DISP_TIME = 5.0f;

  engine::Ref<engine::GameObject> EnemyGageBar;
  engine::Ref<engine::ui::Text> EnemyNameLb;
  float dispCnter = 0;
  int DispEnemyNo = -1;
  bool dispFlg = false;

  void Start() override;
  void Update() override;
  void updateFill(float percent);
  // The enemy the gauge now stands for: its kind's name, its level and whether it is a boss.
  void SetEnemy(int type, int lv, bool boss);
  static std::string NameMes(const std::string& name, int lv, bool boss);
  void disapperGage();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void SetAlpha(float alpha);
  std::array<std::string, 6> names_;
};
