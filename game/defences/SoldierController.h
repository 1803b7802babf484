// A hired soldier. A sword soldier guards its post, walks to an enemy within 10 units and strikes
// it; an archer stands at its post and shoots enemies within 10 units. Enemies strike both; treasure
// 15 may bring a fallen soldier back once per death.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/CharactorBaseClass.h"

namespace engine {
class Animator;
}
class EnemyController;
class EdAICharacterControl;
class SoldierSoundController;

class SoldierController : public CharactorBaseClass {
 public:
  static constexpr float kPostRadius = 1.5f;
  static constexpr float kArrowForce = 2300.0f;
  static constexpr float kRebornDelay = 1.2f;
  static constexpr float kRemoveDelay = 2.0f;

  int SSNum = 0;
  int soldierType = 1;  // 1 sword, 2 archer
  int crStatus = 1;     // 1 seeking, 2 attacking, 3 between attacks
  // How far each kind strikes: the sword at arm's length, the bow across the field.
  static constexpr float SWORD_ATK_RANGE = 4.5f;
  static constexpr float ARCHER_ATK_RANGE = 10.0f;
  static float AtkRangeOf(int type) { return type == 1 ? SWORD_ATK_RANGE : ARCHER_ATK_RANGE; }
  float atkRange = SWORD_ATK_RANGE;
  float SearchRange = 10.0f;
  engine::Vec3 InitPos{0.0f};
  engine::Quat InitRotation = engine::IdentityQuat();
  engine::Ref<engine::GameObject> MostNearEm;
  engine::Ref<EnemyController> MostNearEmCon;
  float MostNearEmDis = 9999.0f;
  float EmSearchCnt = 0;
  float EmSearchSec = 3.0f;
  engine::Vec3 LastTargetPos{0.0f};
  engine::Vec3 LastTargetCenterPos{0.0f};
  engine::Ref<EdAICharacterControl> M_EdAiCon;
  engine::Ref<engine::GameObject> MyBowObj;
  std::string ArrowPrefab = "Prefab/Arrow";
  std::string Hihou0Effect = "Prefab/Hihou0Effect";
  engine::Ref<SoldierSoundController> E_SSC;
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void FixedUpdate() override;

  int DamageProc(int zobun) { return UpdateHp(zobun); }
  // -1 already dead, 0 alive afterwards, 1 died now.
  int UpdateHp(int zobun);
  void RebornProc();
  void DeathEndEvent();
  void GameEndStop();
  void Attack1Start();
  void Attack1End() {}
  void Land() {}
  void Shoot() {}
  void AnimeEndEvent(const engine::AnimatorStateInfo& info) override;

  void SearchTarget();
  void BackToPost();
  void AttackProc();
  // The stats of a soldier of `soldierType` placed at hero level `lv` with enhancement `rank`.
  void SetSoldierStats();

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool TargetAlive() const;
  void Walk(bool move);
};
