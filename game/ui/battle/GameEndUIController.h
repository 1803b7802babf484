// The game-end screen after the egg broke: continue the run for crystals, continue it at once for
// nothing by the second button, or go back to the title (the run was already reset when the egg
// broke).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class SoundManager;

class GameEndUIController : public engine::Behaviour {
 public:
  static constexpr int RESTART_CRYSTAL_CNT = 5;
  // The continue-for-crystals button, with a child text "NeedCrystalText".
  engine::Ref<engine::GameObject> UseCrystalBtn;
  engine::Ref<engine::GameObject> AdRebornBtn;
  engine::Ref<GameManager> E_GM;

  void Start() override;
  void UpdateBtnAble();
  void PushBackBtn();
  // The second continue: at once, with no cost and no video.
  void PushAdRebornBtn();
  void PushUseCrystalBtn();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  GameManager* Gm();
};
