// The hero's stats (level, enhancement, weapon, treasures), life with the treasure-0 revival,
// experience and levels, the four battle-screen widgets and the sword trail by animation state.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/CharactorBaseClass.h"
#include "game/rules/SobiData.h"

namespace engine {
class Animator;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class PlayerMoveController;
class PlayerSoundController;
class ShareGameManager;

class MyCharaController : public CharactorBaseClass {
 public:
  static constexpr float CRITICAL_BASE = 0.05f;

  engine::Ref<engine::GameObject> LifeGage, LifeLabel, ExpGage, LvLb;
  engine::Ref<engine::render::TrailRenderer> SwordTrail;
  engine::Ref<PlayerSoundController> E_PSC;
  engine::Ref<engine::Animator> PlayerAnimator;
  SobiData CrSobiData;
  float ExpGetPer = 1.0f;
  float CriticalPer = CRITICAL_BASE;
  bool HihouRebornFlg = false;
  std::string Hihou0Effect = "Prefab/Hihou0Effect";
  int MyCharaNo = 0;
  engine::Ref<PlayerMoveController> E_PMC;
  // The level table; ShareGameManager's unless a test sets another.
  const ShareGameManager* expTable = nullptr;

  void Awake() override;
  void Start() override;

  void GameStartProc(bool newGameFlg);
  void SetIkuseiParametor();
  void UpdateHihouEffect();
  int updateHp(int zobunHp, bool dispFlg);
  int PlayerDamageProc(int zobunHp) { return updateHp(zobunHp, true); }
  void getExp(int argExp);
  void RebornProc();
  void Death();
  void HealHpAll();
  void SetHoseHp(int argHp);
  void UpdateCrSobiData();
  float GetPlayerDef() const;
  void UpdateHpGage();
  void UpdateExpGage();
  void GageInitProc();
  void SetTrail(engine::render::TrailRenderer* trail);
  void DeathEndEvent() {}
  void AnimeStartEvent(const engine::AnimatorStateInfo& info) override;

  void InitSetupParameterHose();
  void InitSetupEquipment();
  void SetParameterForPlayer();

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  int NeedExpOfLevel(int level) const;
};
