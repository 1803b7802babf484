// The one enemy life gauge of the battle screen: shows the fill of the enemy last hit by the
// hero for 5 s after each update, and hides at once when that enemy's life reaches 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnemyGageController : public engine::Behaviour {
 public:
  static constexpr float ENEMY_HP_GAGE_DISP_TIME = 5.0f;

  engine::Ref<engine::GameObject> EnemyGageBar;
  float dispCnter = 0;
  int DispEnemyNo = -1;
  bool dispFlg = false;

  void Start() override;
  void Update() override;
  void updateFill(float percent);
  void disapperGage();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void SetAlpha(float alpha);
};
