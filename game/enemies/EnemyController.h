// An enemy of a wave: waits, walks to the egg (or the hero, or a soldier), strikes what is in
// range, carries the timers that treasure hits leave on it, and dies paying its rewards once.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/CharactorBaseClass.h"

namespace engine {
class Animator;
}
class MyCharaController;
class EdAICharacterControl;
class EnemySoundController;

class EnemyController : public CharactorBaseClass {
 public:
  static constexpr float KEIZOKU_DAMAGE_INTERVAL_SEC = 2.0f;
  // Life a build object loses to each close strike.
  static constexpr int BUILD_OBJ_STRIKE = 20;

  int enemyNo = 0;
  int EnemyType = 0;
  int BossKbn = 0;
  int EnemyAtkType = 0;
  int crStatus = 0;
  int atkTargetKbn = 0;
  std::string FireballFx;  // missile template of a ranged type
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> targetLife;
  engine::Ref<engine::GameObject> enemyGage;
  engine::Ref<engine::GameObject> atkTargetBuildObj;
  engine::Ref<engine::GameObject> MostNearSoldier;
  float SoldierSearchCnt = 0;
  float SoldierSearchSec = 1.0f;
  float MostNearSoldierDis = 9999;
  engine::Ref<engine::GameObject> PlayerObj;
  engine::Ref<MyCharaController> M_MyCharaC;
  engine::Ref<EdAICharacterControl> M_EdAi;
  float AddDamageSec = -1;
  int AddDamage = 0;
  float KeizokuDamageSec = -1;
  int KeizokuDamageNum = 0;
  int KeizokuDamage = 0;
  float SlowEffect = 0;
  float SlowSec = 0;
  float ActionStopCnt = 0;
  float ActionStopTime = 0;
  engine::Ref<EnemySoundController> E_SC;
  float EnemyAtkRnge = 0;
  engine::Vec3 lifePos{};

  void Start() override;
  void FixedUpdate() override;

  int updateHp(int zobun, bool hpBarDispFlg) { return updateHp(zobun, hpBarDispFlg, false); }
  int updateHp(int zobun, bool hpBarDispFlg, bool criticalFlg);
  int GetKillExp() const { return getExp; }
  int GetEnemyMoney() const;
  int GetEnemyKyokaMt() const;
  void SetAddDamage(int damage, float afterSec);
  void SetKeizokuDamage(int damage, int num);
  void SetSlow(float slowPer, float sec);
  void ActionStop(float stopTime);
  void UpdatePlayerObj(engine::GameObject* argObj);
  void GameEndStop();
  void DeathEndEvent();
  void Attack1Start() {}
  void Attack1End() {}
  void Hit() {}
  void AnimeEndEvent(const engine::AnimatorStateInfo& info) override;

  void EnemyInisetSetup();
  void SetMostNearSoldier();
  void AttackProc(engine::GameObject& target);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // The steps of FixedUpdate: walk on after a stop, find what to strike (the egg, the hero, the
  // nearest soldier) or walk towards it, strike it while it stays in reach, and the damage over
  // time and slowing that treasures put on the enemy.
  void WalkOn();
  void SeekTarget(float dt, float dEgg, float dHero);
  void StrikeTarget(float dt, engine::Vec3 pos, float dEgg, float dHero);
  void TickTreasureEffects(float dt);
};
