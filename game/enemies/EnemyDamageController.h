// The damage pipeline of an enemy: which hit counts, the sword's critical hit, DamageCalc, the
// treasure effects released by the hero's hits and kills, experience, the life steal and the
// hit spark.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MyCharaController;
class EnemyController;
class EnemySoundController;

class EnemyDamageController : public engine::Behaviour {
 public:
  engine::Ref<MyCharaController> E_MYC;
  engine::Ref<EnemyController> E_EC;
  engine::Ref<EnemySoundController> E_SC;
  std::string AttackEffect = "Prefab/HitEffect";
  std::string Hihou1Effect = "Prefab/Hihou1Effect";
  std::string Hihou2Effect = "Prefab/Hihou2Effect";
  std::string Hihou3Effect = "Prefab/Hihou3Effect";
  std::string Hihou4Effect = "Prefab/Hihou4Effect";
  std::string Hihou16Effect = "Prefab/Hihou16Effect";

  void Start() override;

  void EnemyDamageFromObj(engine::GameObject& damageObj, engine::Vec3 hitPos);
  void EnemyDamageFromObj(engine::GameObject& damageObj);
  void EnemyDamageProc(float fromAtkBase, float fromAtk, const std::string& fromTag, bool enemyHpDispFlg,
                       bool criticalFlg, engine::Vec3 hitPos, bool hihouEffectFlg);
  void CreateHitEffect(engine::Vec3 hitPos);
  void UpdatePlayerObj(engine::GameObject* argObj);

 private:
  engine::GameObject* CreateEffect(const std::string& name, engine::Vec3 pos, engine::Transform* parent);
  void HealHero(int amount);
};
